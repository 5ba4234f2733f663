// The Analog Delay's circuit against its designs: each stage against its
// analogue polynomials, echoes, their timing and polarity, silence and
// finiteness.
#include "../FxTestSupport.h"
#include "DelayTestSupport.h"

#include "modules/fx/delay/analog/ModuleFxAnalogDelayModel.h"
#include "support/dsp/SignalChecks.h"
#include "support/modules/ModuleTestSupport.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <gtest/gtest.h>

#include <complex>
#include <cstdint>
#include <cstring>
#include <limits>

using namespace fx_test;
using namespace delay_test;
using P = DelayParameters::Index;

namespace
{
struct Delay
{
    ModuleFxAnalogDelayModel m;

    explicit Delay (float fs = 48000.0f, int inputs = 1, int block = 256)
    {
        prepare (m, fs, block, inputs);
    }
};

// The phase of y[from, from + length) at hz against x[0, length).
double phaseAgainst (const std::vector<float>& x, const std::vector<float>& y, size_t from, size_t length, double hz,
                     double fs)
{
    Complex sx = 0.0, sy = 0.0;
    for (size_t i = 0; i < length; ++i)
    {
        const Complex e = std::polar (1.0, -2.0 * M_PI * hz * (double) i / fs);
        sx += (double) x[i] * e;
        sy += (double) y[from + i] * e;
    }
    return std::arg (sy / sx);
}
} // namespace

TEST (AnalogDelay, EachStageIsTheBilinearImageOfItsPolynomials)
{
    namespace D = AnalogDelayDesigns;
    expectBilinearImage<AnalogDelayPreEmphasisStage, D::preEmphasis> ("pre-emphasis");
    expectBilinearImage<AnalogDelayAntiAliasingStage, D::antiAliasing> ("anti-aliasing");
    expectBilinearImage<AnalogDelayFirstReconstructionStage, D::firstReconstruction> ("first reconstruction");
    expectBilinearImage<AnalogDelaySecondReconstructionStage, D::secondReconstruction> ("second reconstruction");
    expectBilinearImage<AnalogDelayDeEmphasisStage, D::deEmphasis> ("de-emphasis");
}

TEST (AnalogDelay, TheStagesShapeTheEchoAsDesigned)
{
    namespace D = AnalogDelayDesigns;
    for (double fs : { 44100.0, 48000.0, 96000.0 })
    {
        SCOPED_TRACE (fs);
        EXPECT_NEAR ((gainDb<AnalogDelayAntiAliasingStage, D::antiAliasing> (fs, 0.001)), 2.67, 0.005);
        EXPECT_NEAR ((gainDb<AnalogDelayAntiAliasingStage, D::antiAliasing> (fs, 2604.0)), 3.98, 0.005);
        EXPECT_NEAR ((gainDb<AnalogDelayFirstReconstructionStage, D::firstReconstruction> (fs, 3294.0)), 11.90, 0.015);
        EXPECT_NEAR ((gainDb<AnalogDelayDeEmphasisStage, D::deEmphasis> (fs, 100.0)), -2.51, 0.005);
    }
}

TEST (AnalogDelay, TheStagesAreSilentUntilComputed)
{
    AnalogDelayDeEmphasisStage stage;
    stage.setSampleRate (48000.0f);
    double x = 1.0;
    stage.process (x);
    EXPECT_EQ (x, 0.0);
}

// Defaults: the dry impulse, then nothing until 0.5 s later.
TEST (AnalogDelay, TheFirstEchoOfAnImpulseComesHalfASecondLater)
{
    for (float fs : { 44100.0f, 48000.0f, 96000.0f })
    {
        SCOPED_TRACE (fs);
        Delay d (fs);
        const int delay = (int) (0.5f * fs);
        auto l = impulse (50000), r = l; // past the echo at every rate
        run (d.m, l, r, 256);
        EXPECT_EQ (l.front(), 1.0f);
        int first = -1;
        for (int i = 1; i < (int) l.size() && first < 0; ++i)
            if (l[(size_t) i] != 0.0f)
                first = i;
        EXPECT_NEAR (first, delay, 1);
        EXPECT_GT (peak (l, (size_t) delay), 0.01f);
        EXPECT_EQ (r, l);
    }
}

// The wet path inverts once in the de-emphasis and once per turn in the
// feedback: the first repeat keeps the input's polarity, each further one
// turns it over.
TEST (AnalogDelay, RepeatsAlternateInPolarityFromTheInputs)
{
    const double fs = 48000.0;
    Delay d ((float) fs);
    const size_t delay = 24000;
    auto l = burst (5 * (int) delay, 500.0, fs, 10);
    const auto x = l;
    auto r = l;
    run (d.m, l, r, 256);
    const size_t length = 2000;
    double previous = 0.0;
    for (size_t k = 1; k <= 4; ++k)
    {
        // Each turn of the loop adds one sample.
        const double phase = phaseAgainst (x, l, k * delay + (k - 1), length, 500.0, fs);
        if (k == 1)
            EXPECT_GT (std::cos (phase), 0.5) << "the first repeat keeps the polarity: " << phase;
        else
            EXPECT_LT (std::cos (phase - previous), -0.5) << "repeat " << k << " turns the one before over";
        previous = phase;
    }
}

TEST (AnalogDelay, FeedbackZeroGivesOneRepeat)
{
    const double fs = 48000.0;
    const size_t delay = 24000;
    double second[2] {};
    for (float feedback : { 0.0f, 0.5f })
    {
        Delay d ((float) fs);
        set (d.m, P::feedback, feedback);
        auto l = burst (3 * (int) delay, 500.0, fs, 10);
        auto r = l;
        run (d.m, l, r, 256);
        const double first = energy (l, delay, delay + 3000);
        EXPECT_GT (first, 1.0);
        second[feedback > 0.0f ? 1 : 0] = energy (l, 2 * delay - 500, 2 * delay + 3000) / first;
    }
    EXPECT_LT (second[0], 1e-9) << "the first repeat's filter tails only";
    EXPECT_GT (second[1], 0.05);
}

TEST (AnalogDelay, SilenceInGivesExactZeros)
{
    for (int inputs : { 1, 2 })
        for (bool pingPong : { false, true })
        {
            ModuleFxAnalogDelayModel m;
            m.setParameter (P::pingpongOn, pingPong ? 1.0f : 0.0f);
            m.setParameter (P::stereoModOn, 1.0f);
            m.setParameter (P::depth, 1.0f);
            m.setParameter (P::feedback, 1.0f);
            EXPECT_TRUE (silentThroughAFadeOut (m, inputs, 30000)) << inputs << " " << pingPong;
        }
}

TEST (AnalogDelay, FiniteAndCleanOverParametersRatesAndBlockSizes)
{
    const juce::ScopedNoDenormals noDenormals;
    for (float fs : { 8000.0f, 44100.0f, 96000.0f, 192000.0f, 384000.0f })
        for (int size : { 1, 4096 })
            for (float v : { 0.0f, 1.0f })
            {
                ModuleFxAnalogDelayModel m;
                for (int p = 1; p < P::count; ++p)
                    m.setParameter (p, p % 2 == 0 ? v : 1.0f - v);
                m.setParameter (P::feedback, 1.0f);
                m.setParameter (P::wetLevel, 1.0f);
                m.setParameter (P::delay, 0.01f);
                m.setParameter (P::rate, std::numeric_limits<float>::quiet_NaN());
                prepare (m, fs, size, 1);
                m.setBpm (v > 0.5f ? 999.0f : 20.0f);
                auto l = sine (12000, 1000.0, fs, 0.9), r = std::vector<float> (12000, 0.0f);
                run (m, l, r, size);
                ASSERT_EQ (firstUncleanSample (l), -1) << fs << " " << size << " " << v;
                ASSERT_EQ (firstUncleanSample (r), -1) << fs << " " << size << " " << v;
            }
}

// Full feedback at the loudest input: the clipper and the compander bound the loop.
TEST (AnalogDelay, FullFeedbackStaysBounded)
{
    Delay d (48000.0f, 2);
    set (d.m, P::feedback, 1.0f);
    set (d.m, P::delay, 0.05f);
    auto l = noise (48000 * 4, 3, 1.0f), r = noise (48000 * 4, 4, 1.0f);
    run (d.m, l, r, 512);
    EXPECT_EQ (firstUncleanSample (l), -1);
    EXPECT_LT (peak (l), 50.0f);
}

// The Analog Delay's sound is settled: the bits of its output over every
// routing (mono, stereo, ping-pong, stereo modulation with a sweep, a synced
// delay, an on-off fade) hash to the values it had when it landed.
TEST (AnalogDelay, OutputBitsAreThoseItLandedWith)
{
    const struct
    {
        const char* what;
        int inputs;
        std::vector<std::pair<int, float>> settings;
        std::uint64_t hash;
    } cases[] {
        { "mono defaults", 1, {}, 15120593570277677365ull },
        { "stereo, feedback 0.8", 2, { { P::feedback, 0.8f }, { P::delay, 0.2f } }, 1240369978394573430ull },
        { "ping-pong on a mono input", 1, { { P::pingpongOn, 1.0f }, { P::delay, 0.2f } }, 13365932399439126290ull },
        { "stereo modulation with a sweep", 2,
          { { P::stereoModOn, 1.0f }, { P::depth, 0.7f }, { P::rate, 0.8f }, { P::delay, 0.1f }, { P::feedback, 0.9f } }, 1664204128617135417ull },
        { "ping-pong, synced", 2, { { P::pingpongOn, 1.0f }, { P::delaySyncOn, 1.0f }, { P::delaySync, 0.0f } }, 5593771251318721155ull },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        ModuleFxAnalogDelayModel m;
        for (auto [p, v] : c.settings)
            m.setParameter (p, v);
        prepare (m, 44100.0f, 128, c.inputs);
        auto l = noise (30000, 31), r = noise (30000, 32);
        run (m, l, r, 128);
        set (m, P::onBypass, 0.0f);
        auto l2 = noise (2000, 33), r2 = noise (2000, 34);
        run (m, l2, r2, 100);
        set (m, P::onBypass, 1.0f);
        run (m, l2, r2, 100);
        std::uint64_t hash = 14695981039346656037ull;
        for (const auto* v : { &l, &r, &l2, &r2 })
            for (float s : *v)
            {
                std::uint32_t bits = 0;
                std::memcpy (&bits, &s, sizeof bits);
                hash = (hash ^ bits) * 1099511628211ull;
            }
        EXPECT_EQ (hash, c.hash) << std::hex << hash;
    }
}

// A mono block goes through the circuit in runs where the line's reads lie
// behind all the run writes: any block size gives the bits that blocks of one
// sample give, also while the delay glides down to where no run fits and back
// up, and with a wide fast sweep.
TEST (AnalogDelay, MonoBlocksGiveTheBitsOfSingleSamples)
{
    const struct
    {
        const char* what;
        std::vector<std::pair<int, float>> settings;
        int block;
    } cases[] {
        { "defaults", {}, 128 },
        { "defaults, odd blocks", {}, 97 },
        { "defaults, long blocks", {}, 1000 },
        { "short delay, wide fast sweep", { { P::delay, 0.12f }, { P::depth, 1.0f }, { P::rate, 1.0f }, { P::feedback, 0.9f } }, 128 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        std::vector<float> outputs[2];
        for (int k = 0; k < 2; ++k)
        {
            ModuleFxAnalogDelayModel m;
            for (auto [p, v] : c.settings)
                m.setParameter (p, v);
            prepare (m, 48000.0f, c.block, 1);
            const int block = k == 0 ? 1 : c.block;
            auto x = noise (48000, 41), unused = x;
            run (m, x, unused, block);
            // Down to no delay: the reads come within a run's reach.
            set (m, P::delay, 0.0f);
            auto y = noise (24000, 42), unusedY = y;
            run (m, y, unusedY, block);
            // And back up: runs again once the reads lie far enough back.
            set (m, P::delay, 0.3f);
            auto z = noise (48000, 43), unusedZ = z;
            run (m, z, unusedZ, block);
            outputs[k] = x;
            outputs[k].insert (outputs[k].end(), y.begin(), y.end());
            outputs[k].insert (outputs[k].end(), z.begin(), z.end());
        }
        ASSERT_EQ (outputs[0].size(), outputs[1].size());
        int firstDifference = -1;
        for (size_t i = 0; i < outputs[0].size() && firstDifference < 0; ++i)
            if (std::memcmp (&outputs[0][i], &outputs[1][i], sizeof (float)) != 0)
                firstDifference = (int) i;
        EXPECT_EQ (firstDifference, -1);
        EXPECT_GT (peak (outputs[1], 24000), 0.01f);
    }
}
