/*
 * Tests three-channel amplifier modules at two levels: the knob routing inside the bare cores, and
 * the complete frames that switch, fade and oversample around them. Identity kinds, whose channels
 * leave the audio untouched, expose the frame's own gains, fade lengths and rounding. The real
 * models are swept for silence, unclean samples, dependence on block length and allocations. A
 * frame is prepared before audio runs through it, and a channel change made after that is carried
 * out by an explicit serviceRequests() call. The identity kinds share one static warm-up counter,
 * so its reader has to clear it first.
 */
#include "modules/amps/brisane/ModuleAmpBrisaneModels.h"
#include "modules/amps/lite/ModuleAmpLiteModel.h"
#include "modules/amps/saffrane/ModuleAmpSaffraneModels.h"

#include "support/AllocationCounter.h"
#include "support/Sanitized.h"
#include "support/dsp/SignalChecks.h"
#include "support/modules/FrameTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace brisane_model_test
{
using namespace frame_test;

namespace
{
// An amplifier that passes its input and counts the warm-up samples it is
// given: the frame around it shows alone.
class IdentityAmp : public FxModuleBase
{
public:
    // The empty bodies leave the knobs without effect, so whatever changes the signal comes from
    // the code around the amplifier.
    void setGain (float) {}
    void setBass (float) {}
    void setMiddle (float) {}
    void setTreble (float) {}
    void setPresence (float) {}
    void setMaster (float) {}
    void recalc (ChainKnob) {}
    void rebuildAt (int) {}
    // Neither reference is written, so a warm-up pass shows in the counter alone.
    void dummyProcess (double&, double&) { ++warmUpSamples; }
    // Processing is in place, so doing nothing here means that output equals input, in both the
    // one-sided and the two-sided form.
    void process (float*, int) override {}
    void process (float*, float*, int) override {}

    // One counter serves all three channels of both identity kinds and outlives the instances.
    static inline long warmUpSamples = 0;
};

using IdentityBrisane
    = FrameKind<ThreeChannelAmpCore<BrisaneParameters::layout, IdentityAmp, IdentityAmp, IdentityAmp>,
                BrisaneParameters::stateEntries, "Identity Brisane", "">;
using IdentityLite = FrameKind<ThreeChannelAmpCore<LiteParameters::layout, IdentityAmp, IdentityAmp, IdentityAmp>,
                               LiteParameters::stateEntries, "Identity Lite", "">;

// The block is processed in place and its length comes from l alone, so r must be at least as
// long. Callers that need the input afterwards keep a copy.
void step (ModuleFrame& m, std::vector<float>& l, std::vector<float>& r)
{
    m.processBlock (l.data(), r.data(), (int) l.size());
}

// The models come back unprepared, with the three Brisane kinds first and the Lite last.
std::vector<std::unique_ptr<ModuleFrame>> allKinds()
{
    std::vector<std::unique_ptr<ModuleFrame>> kinds;
    kinds.push_back (std::make_unique<ModuleAmpBrisaneIModel>());
    kinds.push_back (std::make_unique<ModuleAmpBrisaneIIModel>());
    kinds.push_back (std::make_unique<ModuleAmpBrisaneIIIModel>());
    kinds.push_back (std::make_unique<ModuleAmpLiteModel>());
    return kinds;
}

// The parameter count tells the kinds apart: the Lite has one more because of Presence, which
// moves oversampling from index 7 to 8. A further kind with the same count as the Lite would be
// taken for one.
int oversamplingIndex (ModuleFrame& m)
{
    return m.getParameterNum() == LiteParameters::count ? (int) LiteParameters::oversampling
                                                         : (int) BrisaneParameters::oversampling;
}
} // namespace

namespace knob_reach_test
{
using frame_test::bytesOf;
using frame_test::changedParts;

// Each filter of an amplifier as its bytes.
template <class Amp>
std::vector<std::vector<unsigned char>> filterImage (Amp& amp)
{
    std::vector<std::vector<unsigned char>> image;
    // The generic lambda accepts filters of different types. The visiting order gives each filter
    // its index in the image, so two images of one amplifier can be compared entry by entry.
    amp.forEachFilter ([&image] (auto& f) { image.push_back (bytesOf (f)); });
    return image;
}

// These are parameter names, not setter names: Low, Mid and High rather than bass, middle and
// treble. A knob named otherwise would be expected to reach no filter at all.
bool isKnob (std::string_view name)
{
    for (std::string_view knob : { "Gain", "Low", "Mid", "High", "Presence", "Master" })
        if (name == knob)
            return true;
    return false;
}

// Every parameter moved alone, through the core's knob routing, on a fresh
// amplifier: a knob is stored in some filters and recomputes only among
// those (a ramped gain takes its new value at the next block start, with no
// recompute); any other parameter reaches none.
template <const ChannelAmpLayout& layout, class Amp>
void expectEachKnobRecomputesWhereItIsStored (const char* kind, int channel)
{
    for (int p = 0; p < layout.parameters.size(); ++p)
    {
        SCOPED_TRACE (std::string (kind) + " channel " + std::to_string (channel) + " " + layout.parameters.name (p));
        // A new channel for each parameter keeps an earlier move from showing up in the
        // comparison.
        auto c = std::make_unique<ObjectChannel<Amp>>();
        // Rate and first calculation come before the first image, so the later differences stem
        // from the one moved parameter and not from initial setup.
        c->setSampleRate (48000.0f);
        c->forceCalc (0);
        const auto before = filterImage (c->object);
        // The value has to differ from what the fresh channel already holds, or a well-routed knob
        // would change no byte and look unrouted.
        ChannelAmpKnobs<layout>::push (*c, channel, p, 0.37f);
        const auto stored = filterImage (c->object);
        // Storing and recomputing are separate calls with an image between them; done together,
        // the filters that only store could not be told from those that recompute.
        ChannelAmpKnobs<layout>::recompute (*c, channel, p);
        const auto set = changedParts (before, stored), recomputed = changedParts (stored, filterImage (c->object));
        if (isKnob (layout.parameters.name (p)))
            EXPECT_FALSE (set.empty());
        else
            EXPECT_TRUE (set.empty());
        // std::includes needs both ranges sorted. With set {2, 5}, recomputed {5} passes and {6}
        // fails; an empty recomputed passes too, which covers the ramped gain.
        EXPECT_TRUE (std::includes (set.begin(), set.end(), recomputed.begin(), recomputed.end()));
    }
}

// The tag argument carries the core's type without constructing a core, and lets the compiler
// deduce the layout and the list of amplifiers from it.
template <const ChannelAmpLayout& layout, class... Amps>
void expectForEveryChannel (const char* kind, std::type_identity<ChannelAmpCore<layout, Amps...>>)
{
    // The comma fold runs from left to right, so channel++ numbers the amplifiers 0, 1, 2 in the
    // order of the core's template arguments.
    int channel = 0;
    (expectEachKnobRecomputesWhereItIsStored<layout, Amps> (kind, channel++), ...);
}

// Core must itself name a ChannelAmpCore specialization, directly or through an alias; deduction
// through the tag does not accept a class derived from one.
template <class Core>
void expectForEveryChannelOf (const char* kind)
{
    expectForEveryChannel (kind, std::type_identity<Core> {});
}

// A plain function pointer hides the core's type, so checks instantiated for different cores fit
// in one array. The name is handed back to the check, which uses it in the failure trace.
struct KindRow
{
    const char* kind;
    void (*check) (const char* kind);
};

// A core is checked only if it has a row here. The Saffrane cores take part in this routing test
// alone; the frame tests below use the Brisane and Lite kinds.
const KindRow kindRows[] = {
    { "Brisane I", expectForEveryChannelOf<BrisaneI> },   { "Brisane II", expectForEveryChannelOf<BrisaneII> },
    { "Brisane III", expectForEveryChannelOf<BrisaneIII> }, { "Lite", expectForEveryChannelOf<Lite> },
    { "Saffrane A", expectForEveryChannelOf<SaffraneA> }, { "Saffrane B", expectForEveryChannelOf<SaffraneB> },
    { "Saffrane C", expectForEveryChannelOf<SaffraneC> },
};
} // namespace knob_reach_test

// The channel amplifiers' cores route every knob by their family's table: in
// every channel a knob recomputes only stages it was stored in.
TEST (BrisaneModels, EveryChannelAmpKnobRecomputesOnlyTheStagesItReaches)
{
    for (const auto& row : knob_reach_test::kindRows)
        row.check (row.kind);
}

// The fade and crossfade lengths of the frame at 44.1 kHz and at the band
// edges; the frame gives no warm-up.
TEST (BrisaneModels, FrameTimings)
{
    IdentityBrisane amp;
    prepare (amp, 44100.0f, 64);
    EXPECT_EQ (amp.lengths().bypassFade, 198);
    // 11025 samples at 44100 per second are a quarter of a second, while the 198 of the bypass
    // fade are about 4.5 ms.
    EXPECT_EQ (amp.lengths().silenceFade, 11025);
    EXPECT_EQ (amp.lengths().crossfade, 2048);
    struct Edge
    {
        float fs;
        int crossfade;
    };
    // The length doubles from edge to edge, which holds the duration at these rates near 60 ms:
    // 2048 / 34050, 4096 / 68000 and 8192 / 136000 all give about 0.060 s.
    for (const auto& e : { Edge { 34050.0f, 2048 }, Edge { 68000.0f, 4096 }, Edge { 136000.0f, 8192 } })
    {
        // Setting the rate is enough to renew the lengths; no new prepare is needed.
        amp.setSampleRate (e.fs);
        EXPECT_EQ (amp.lengths().crossfade, e.crossfade) << e.fs;
    }

    // Cleared here because the frame prepared above uses the same counter.
    IdentityAmp::warmUpSamples = 0;
    IdentityLite lite;
    prepare (lite, 44100.0f, 64);
    // Parameter 1 at 1.0 asks for the last channel, and serviceRequests() takes up the request.
    // Parameter 0 at 0.0 then switches the module off, so the block below meets both changes.
    set (lite, 1, 1.0f);
    lite.serviceRequests();
    set (lite, 0, 0.0f);
    // 4096 samples are longer than the crossfade of 2048 and the bypass fade of 198 together.
    std::vector<float> l (4096, 0.1f), r = l;
    step (lite, l, r);
    lite.serviceRequests();
    EXPECT_EQ (IdentityAmp::warmUpSamples, 0);
}

// The wet paths around an identity channel: 0.5 x (2 x input) is the input
// to the bit; the Lite's is 0.8f x input.
TEST (BrisaneModels, WetPathsAroundTheChannels)
{
    IdentityBrisane brisane;
    IdentityLite lite;
    // The casts give the list one element type, since the two kinds are unrelated except for their
    // base.
    for (ModuleFrame* m : { (ModuleFrame*) &brisane, (ModuleFrame*) &lite })
        prepare (*m, 48000.0f, 128);
    const auto input = noise (128, 12);
    auto l = input, r = input;
    step (brisane, l, r);
    // Scaling by 2 and by 0.5 is exact in binary floating point, so the comparison needs no
    // tolerance.
    EXPECT_EQ (l, input);
    EXPECT_EQ (r, input);
    // The first step overwrote both buffers, so the Lite needs the input again.
    l = input;
    r = input;
    step (lite, l, r);
    for (size_t i = 0; i < input.size(); ++i)
    {
        // 0.8f has no exact binary form. The expected value therefore does the same single float
        // multiplication, and equality holds to the bit.
        EXPECT_EQ (l[i], 0.8f * input[i]);
        EXPECT_EQ (r[i], 0.8f * input[i]);
    }
}

// Stepped values round to the nearest step, ties to even.
TEST (BrisaneModels, SteppedParameters)
{
    IdentityBrisane amp;
    // Three channels span two steps: 0.25 x 2 = 0.5 ties to 0 and 0.75 x 2 = 1.5 ties to 2.
    // Rounding halves up would give 1 for the first.
    EXPECT_EQ (amp.channelOf (0.25f), 0);
    EXPECT_EQ (amp.channelOf (0.75f), 2);
    EXPECT_EQ (amp.channelOf (0.5f), 1);
    // Four powers span three steps, so 0.5 x 3 = 1.5 ties to 2.
    EXPECT_EQ (amp.oversamplingOf (0.5f), 2);
}

// A toggle during a crossfade leaves its length; a reversed on/off fade
// turns back from the gains it reached, one fade step per sample.
TEST (BrisaneModels, FadesKeepTheirOwnSteps)
{
    IdentityLite amp;
    // Blocks of one sample let the loop read the wet gain after every single sample.
    prepare (amp, 44100.0f, 1);
    set (amp, 1, 1.0f);
    amp.serviceRequests();
    std::vector<float> l (1, 1.0f), r (1, 1.0f);
    int crossfade = 0;
    double previous = amp.getWetGain(), largest = 0.0;
    for (int i = 0; i < 6000; ++i)
    {
        // Off at sample 10 and on again at 109 leaves 99 samples, half of the 198-sample fade. The
        // turn comes near half gain, where a fade restarted from either end would make a visible
        // jump.
        if (i == 10)
            set (amp, 0, 0.0f);
        if (i == 109)
            set (amp, 0, 1.0f);
        // The step wrote its output into these buffers, so the input is set anew each time.
        l[0] = r[0] = 1.0f;
        step (amp, l, r);
        if (amp.isCrossfading())
            ++crossfade;
        largest = std::max (largest, std::abs (amp.getWetGain() - previous));
        previous = amp.getWetGain();
    }
    // The loop outlasts the crossfade, so the count is its full length although both toggles fell
    // inside it.
    EXPECT_EQ (crossfade, 2048);
    // One fade step is 1 / 198 of full gain; the factor leaves room for rounding in the
    // subtraction.
    EXPECT_LE (largest, (1.0 / amp.lengths().bypassFade) * (1.0 + 1e-9));
    EXPECT_EQ (amp.getProcessState(), ModuleFrame::on);
    EXPECT_EQ (amp.getSoundingChannel(), 2);
}

TEST (BrisaneModels, FactoryKinds)
{
    // The texts are written out literally, so a changed name, description or version has to be
    // changed here too.
    expectModelIdentity ({ 100, "Brisane Amp I", "Sharp and bitting, FMV type tonestack model.", "Amp", "1.0.1" }, 8);
    expectModelIdentity ({ 101, "Brisane Amp II", "Full mid tone, baxandall type tonestack model.", "Amp", "1.0.1" },
                         8);
    expectModelIdentity ({ 102, "Brisane Amp III", "Big tonal and heavy character.", "Amp", "1.0.1" }, 8);
    expectModelIdentity ({ 131, "Lite Amp", "Tolvex's first generation amp.", "Amp", "1.0.0" }, 9);
}

TEST (BrisaneModels, StateDefaults)
{
    ModuleAmpBrisaneIIModel brisane;
    // Entries follow parameter order. Channel and Oversampling are saved as indices, the knobs as
    // fractions with five decimals.
    EXPECT_EQ (stateTexts (*brisane.getModuleStateElement()),
               (std::vector<juce::String> { "OnBypass=true:boolean", "Channel=0:number", "Gain=0.50000:number",
                                            "Low=0.50000:number", "Mid=0.50000:number", "High=0.50000:number",
                                            "Master=0.50000:number", "Oversampling=0:number" }));
    ModuleAmpLiteModel lite;
    EXPECT_EQ (stateTexts (*lite.getModuleStateElement()),
               (std::vector<juce::String> { "OnBypass=true:boolean", "Channel=0:number", "Gain=0.50000:number",
                                            "Low=0.50000:number", "Mid=0.50000:number", "High=0.50000:number",
                                            "Presence=0.50000:number", "Master=0.50000:number",
                                            "Oversampling=0:number" }));
}

// Reading "MODULESTATE": stepped values are indices (clamped), the switch
// is on only for "true", an element whose first attribute is not the
// property is skipped.
TEST (BrisaneModels, StateReading)
{
    struct Case
    {
        bool lite;
        const char* xml;
        int parameter;
        float expected;
    };
    // Indices become fractions of the highest index: Channel 1 gives 1 / 2, Channel 3 is clamped
    // to 2 and gives 1.0, Oversampling 2 gives 2 / 3. The skipped Gain and the "nan" Master keep
    // the default 0.5, while "True" does overwrite the switch, which is on by default.
    const Case cases[] {
        { false, R"(<Value property="Channel" type="number">1</Value>)", 1, 0.5f },
        { false, R"(<Value property="Channel" type="number">2</Value>)", 1, 1.0f },
        { false, R"(<Value property="Channel" type="number">3</Value>)", 1, 1.0f },
        { false, R"(<Value property="OnBypass" type="boolean">True</Value>)", 0, 0.0f },
        { false, R"(<Value type="number" property="Gain">0.9</Value>)", 2, 0.5f },
        { false, R"(<Value property="Oversampling" type="number">2</Value>)", 7, 2.0f / 3.0f },
        { true, R"(<Value property="Oversampling" type="number">3</Value>)", 8, 1.0f },
        { true, R"(<Value property="Presence" type="number">0.25</Value>)", 6, 0.25f },
        { true, R"(<Value property="Master" type="number">nan</Value>)", 7, 0.5f },
    };
    for (const auto& c : cases)
    {
        // A new model for each case makes an ignored value show as the default, not as a leftover.
        std::unique_ptr<ModuleFrame> m;
        if (c.lite)
            m = std::make_unique<ModuleAmpLiteModel>();
        else
            m = std::make_unique<ModuleAmpBrisaneIModel>();
        const auto element = juce::parseXML (c.xml);
        // Malformed XML parses to null, and the assertion stops the test before the element is
        // used.
        ASSERT_NE (element, nullptr);
        m->readPresetElement (element.get(), nullptr, false);
        EXPECT_FLOAT_EQ (m->getParameter (c.parameter), c.expected) << c.xml;
    }
}

// After a reset silence gives exact zeros in every channel, at every power
// and rate.
TEST (BrisaneModels, SilenceAfterResetIsExactZeros)
{
    // One spread serves the whole sweep. It is asked once per combination, and a refused one is
    // skipped before any setup.
    CaseSpread spread;
    for (auto& amp : allKinds())
        for (float fs : { 44100.0f, 96000.0f, 192000.0f })
            for (int power = 0; power <= 3; ++power)
                for (float channel : { 0.0f, 0.5f, 1.0f })
                {
                    if (! spread.take())
                        continue;
                    // The models are reused from case to case, so channel and power are both
                    // written again ahead of each prepare.
                    amp->setParameter (1, channel);
                    amp->setParameter (oversamplingIndex (*amp), (float) power / 3.0f);
                    prepare (*amp, fs, 256);
                    std::vector<float> l (2048, 0.0f), r (2048, 0.0f);
                    run (*amp, l, r, 256);
                    // The peak is compared with zero without tolerance, so even a tiny decaying
                    // remainder fails.
                    EXPECT_EQ (peak (l), 0.0f) << amp->getName() << " " << fs << " " << power << " " << channel;
                    EXPECT_EQ (peak (r), 0.0f);
                }
}

// Every knob at its ends and middle, at rates from 8 to 384 kHz and every
// power, with loud input: finite and free of subnormal numbers.
TEST (BrisaneModels, KnobGridAtEveryRateStaysClean)
{
    CaseSpread spread;
    for (auto& amp : allKinds())
        for (float fs : { 8000.0f, 44100.0f, 192000.0f, 384000.0f })
            for (int power : { 0, 3 })
                for (float v : { 0.0f, 0.5f, 1.0f })
                    for (float channel : { 0.0f, 0.5f, 1.0f })
                    {
                        if (! spread.take())
                            continue;
                        // Index 2 up to the one before oversampling covers the knobs of either
                        // kind: 2 to 6 for the Brisane models, 2 to 7 for the Lite.
                        for (int p = 2; p < oversamplingIndex (*amp); ++p)
                            amp->setParameter (p, v);
                        amp->setParameter (1, channel);
                        amp->setParameter (oversamplingIndex (*amp), (float) power / 3.0f);
                        prepare (*amp, fs, 512);
                        auto l = noise (1024, 13, 1.0f), r = noise (1024, 14, 1.0f);
                        // Both spikes fall in the first block of 512, which leaves more than 800
                        // samples in which their aftermath is checked as well.
                        l[100] = 1e6f;
                        r[200] = -1e6f;
                        run (*amp, l, r, 512);
                        ASSERT_EQ (firstUncleanSample (l), -1) << amp->getName() << " " << fs << " " << v;
                        ASSERT_EQ (firstUncleanSample (r), -1) << amp->getName() << " " << fs << " " << v;
                    }
}

// Blocks of 1, 64 and 1000 samples give the same bits; a block allocates
// nothing.
TEST (BrisaneModels, BlockLengthsAgreeAndNothingAllocates)
{
    // 3000 samples are three blocks of 1000, but 46 blocks of 64 with 56 left over, so one of the
    // runs does not end on a block border.
    const auto input = noise (3000, 15);
    for (auto& amp : allKinds())
    {
        amp->setParameter (1, 0.5f);
        amp->setParameter (oversamplingIndex (*amp), 1.0f / 3.0f);
        std::vector<std::vector<float>> outputs;
        for (int block : { 1, 64, 1000 })
        {
            // The same model runs all three lengths, so equal output also depends on prepare
            // clearing what the previous run left behind.
            prepare (*amp, 48000.0f, block);
            auto l = input, r = input;
            run (*amp, l, r, block);
            outputs.push_back (l);
        }
        EXPECT_EQ (outputs[0], outputs[1]) << amp->getName();
        EXPECT_EQ (outputs[0], outputs[2]) << amp->getName();

        if (! ScopedAllocationCounter::isAvailable())
            continue;
        prepare (*amp, 48000.0f, 128);
        // The channel change is requested and serviced before counting starts, so the counted
        // blocks begin with a change under way while the servicing stays outside the count.
        set (*amp, 1, 1.0f);
        amp->serviceRequests();
        auto l = input, r = input;
        // Counting starts here, after the buffers are made, and takes in everything that run()
        // does itself.
        ScopedAllocationCounter counter;
        run (*amp, l, r, 128);
        EXPECT_EQ (counter.count(), 0) << amp->getName();
        EXPECT_EQ (counter.locks(), 0) << amp->getName();
    }
}
} // namespace brisane_model_test
