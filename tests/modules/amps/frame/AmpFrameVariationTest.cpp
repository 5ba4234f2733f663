/*
 * Drives AmpFrame through a stub channel and checks what single configuration choices change: the
 * warm-up, the start of a reversed fade and the handling of a repeated oversampling value. A
 * further test follows the restart that calc() asks for. Each test builds a frame, readies it with
 * prepare(), then alternates parameter changes with step() for the audio side and
 * serviceRequests() for the service side. States are read between those calls, so the number of
 * samples stepped decides which state is seen.
 */
#include "modules/amps/frame/AmpFrame.h"

#include <gtest/gtest.h>

#include <array>

namespace
{
// A channel that doubles its input and counts its warm-up samples.
class CountingChannel final : public AmpChannel
{
public:
    void setSampleRate (float) override {}
    void resetBuffer() override {}
    void resetCoeffs() override {}
    void forceCalc (int) override { ++rebuilds; }
    void dummyProcess (double& l, double& r) override
    {
        // One call counts as one sample for the pair, so the total compares directly with
        // lengths().warmUp.
        ++warmUpSamples;
        l *= 2.0;
        r *= 2.0;
    }
    void process (float* x, int n) override
    {
        for (int i = 0; i < n; ++i)
            x[i] *= 2.0f;
    }
    void process (float* l, float* r, int n) override
    {
        process (l, n);
        process (r, n);
    }

    int rebuilds = 0;
    long warmUpSamples = 0;
};

// A one-channel family on the frame with its own choices.
class VariantFrame final : public AmpFrame
{
public:
    // Called from this constructor's body because chain exists by then and virtual calls reach the
    // overrides below; neither holds while AmpFrame's own constructor runs.
    explicit VariantFrame (const AmpFrameConfig& frameConfig) : AmpFrame (frameConfig, 3) { finishConstruction (true); }
    // Stops the service while chain and the overrides still exist; by the time ~AmpFrame runs,
    // both are gone.
    ~VariantFrame() override { stopService(); }

    float getDefaultParameter (int index) override { return index == 0 ? 1.0f : 0.0f; }
    const char* getParameterName (int index) override
    {
        static const char* const names[] { "OnBypass", "Drive", "Oversampling" };
        return index >= 0 && index < 3 ? names[index] : "";
    }

    void readPresetElement (const juce::XmlElement*, juce::ActionListener*, bool) override {}

    CountingChannel chain;

protected:
    int numChannels() const override { return 1; }
    AmpChannel& channel (int) override { return chain; }
    void pushParameter (int, float) override {}
    void recomputeParameter (int, int) override {}
};

AmpFrameConfig variant()
{
    AmpFrameConfig c;
    c.fadeReversal = AmpFrameConfig::FadeReversal::fromTheEnds;
    c.warmUp = false;
    c.ignoreRepeatedOversampling = false;
    c.channelParameter = -1;
    // Index 2 is "Oversampling" in getParameterName().
    c.oversamplingParameter = 2;
    return c;
}

void prepare (AmpFrame& f)
{
    f.reset();
    f.setSampleRate (48000.0f);
    f.setExpectedSampleFrame (64, true);
    f.setInputsUsed (2);
    f.forceCalcParams();
}

void step (AmpFrame& f, int samples)
{
    for (int i = 0; i < samples; ++i)
    {
        // Blocks of one sample let a test stop at an exact point of a fade. The input is set
        // afresh each time because processBlock works in place.
        float l = 0.5f, r = 0.5f;
        f.processBlock (&l, &r, 1);
    }
}
} // namespace

TEST (AmpFrameVariations, WarmUpCanBeLeftOut)
{
    VariantFrame f (variant());
    prepare (f);
    EXPECT_EQ (f.chain.warmUpSamples, 0);
    f.setParameter (0, 0.0f);
    step (f, 400);
    EXPECT_EQ (f.getProcessState(), AmpFrame::bypassed);
    EXPECT_FALSE (f.hasPendingWork()) << "no warm-up is asked for after a fade to dry";

    AmpFrameConfig warm = variant();
    warm.warmUp = true;
    VariantFrame g (warm);
    prepare (g);
    EXPECT_EQ (g.chain.warmUpSamples, g.lengths().warmUp);
}

TEST (AmpFrameVariations, AReversedFadeStartsFromTheEnd)
{
    VariantFrame f (variant());
    prepare (f);
    f.setParameter (0, 0.0f);
    step (f, 100);
    // The fall is linear: after 100 samples the wet gain has lost 100 / bypassFade.
    EXPECT_NEAR (f.getWetGain(), 1.0 - 100.0 / f.lengths().bypassFade, 0.01);
    f.setParameter (0, 1.0f);
    step (f, 1);
    // One sample into the reversed fade the gain is a single step above 0, not a step above the
    // level the fall had reached.
    EXPECT_NEAR (f.getWetGain(), 1.0 / f.lengths().bypassFade, 1e-9) << "from the ends: wet starts again at 0";
}

TEST (AmpFrameVariations, RepeatedOversamplingRequestsCanRunTheCycle)
{
    VariantFrame f (variant());
    prepare (f);
    f.setParameter (2, 1.0f);
    f.calcParameter (2);
    EXPECT_TRUE (f.hasPendingWork());
    f.serviceRequests();
    // The cycle needs both sides: the service call starts it, audio runs the fade to silence, and
    // the next service call completes it.
    step (f, f.lengths().silenceFade + 10);
    f.serviceRequests();
    EXPECT_FALSE (f.hasPendingWork());
    // rebuilds is not cleared after prepare(), so the total includes what the preparation caused.
    EXPECT_EQ (f.chain.rebuilds, 2);
    f.calcParameter (2); // the same value again
    EXPECT_TRUE (f.hasPendingWork());
}

TEST (AmpFrameVariations, CalcRestartsFromSilence)
{
    VariantFrame f (variant());
    prepare (f);
    f.calc();
    EXPECT_EQ (f.getProcessState(), AmpFrame::fadeInFromSilence);
    step (f, f.lengths().silenceFade + 2);
    EXPECT_EQ (f.getProcessState(), AmpFrame::on);
    // Once audio has run, the restart goes through the service timer.
    f.calc();
    EXPECT_TRUE (f.hasPendingWork());
    f.serviceRequests();
    step (f, f.lengths().silenceFade + 2);
    EXPECT_EQ (f.getProcessState(), AmpFrame::muted);
    // The frame stays muted until the service has run; the sample after that begins the fade-in.
    f.serviceRequests();
    step (f, 1);
    EXPECT_EQ (f.getProcessState(), AmpFrame::fadeInFromSilence);
}
