// The Dimension chorus against its design: the dry path, its voicings against
// a loop written here from the landed blocks, the voices' sweeps, a full
// recompute, silence, and the frame's rules as they play in it.
#include "../ChorusChecks.h"

#include "dsp/delay/ModulatingDelayLine.h"
#include "dsp/dynamics/Compressor251.h"
#include "dsp/filters/OnePole.h"
#include "dsp/modulation/WavetableOsc.h"
#include "dsp/nonlinear/BBDNonLinear.h"
#include "modules/fx/chorus_flanger_phaser/dimension/DimensionFilters.h"
#include "modules/fx/chorus_flanger_phaser/dimension/ModuleFxDimensionChorusModel.h"
#include "plugin/floor/ModuleFactory.h"
#include "support/AllocationCounter.h"
#include "support/dsp/FilterResponse.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace dimension_chorus_test
{
using namespace chorus_test;
using P = ChorusParameters::Index;
using Dimension = ModuleFxDimensionChorusModel;

// The chorus as its steps read, one object per channel and per voice, the
// volumes settled on their targets.
struct Reference
{
    using Voice = ReferenceVoice<DimensionReconstructionFilter>;

    struct Side
    {
        OnePole inputHighpass, outputHighpass;
        DimensionPreEmphasisFilter preEmphasis;
        DimensionDeEmphasisFilter deEmphasis;
        DimensionCrossFilter cross;
        Compressor251 compressor;
        DimensionAntiAliasing antiAliasing;

        // x becomes the dry signal; returns the lines' input.
        double input (double& x)
        {
            inputHighpass.processHP (x);
            preEmphasis.process (x);
            double a = x;
            compressor.process (a);
            antiAliasing.process (a);
            return a;
        }

        // The dry signal and voice 1 through the de-emphasis, then the
        // inverted, cross-filtered voice 2 (or, wrongly, before it).
        float output (double dry, double first, double second, bool secondBeforeDeEmphasis)
        {
            double c = -second;
            cross.process (c);
            double y = dry * dryGain + first * wetGain;
            if (secondBeforeDeEmphasis)
                y += c * wetGain;
            deEmphasis.process (y);
            if (! secondBeforeDeEmphasis)
                y += c * wetGain;
            outputHighpass.processHP (y);
            return (float) (y * levelGain * 1.33);
        }

        double wetGain, dryGain, levelGain;
    };

    Reference (float fs, float lfoHz, float depth, float mix, float level)
    {
        oscillator.setSampleRate (fs);
        oscillator.setFrequency (lfoHz);
        oscillator.calc();
        oscillator.forceCalcParams();
        for (OnePole* smoother : { &smoother1, &smoother2 })
        {
            smoother->setSampleRate (fs);
            smoother->setFrequency (50.0f);
            smoother->calc();
        }
        for (Voice& v : voices)
            v.prepare (fs, depth);
        for (Side& s : sides)
        {
            for (ModuleBase* stage : std::initializer_list<ModuleBase*> { &s.inputHighpass, &s.outputHighpass, &s.preEmphasis,
                                                                         &s.deEmphasis, &s.cross, &s.compressor, &s.antiAliasing })
            {
                stage->setSampleRate (fs);
                stage->resetBuffer();
            }
            s.inputHighpass.setFrequency (10.0f);
            s.outputHighpass.setFrequency (10.0f);
            s.compressor.setCap (4.7e-7f);
            for (ModuleBase* stage : std::initializer_list<ModuleBase*> { &s.inputHighpass, &s.outputHighpass, &s.preEmphasis,
                                                                         &s.deEmphasis, &s.cross, &s.compressor, &s.antiAliasing })
                stage->calc();
            s.wetGain = (double) mix;
            s.dryGain = (double) (1.0f - mix);
            s.levelGain = (double) (2.0f * level);
        }
    }

    void modulation (float& m1, float& m2)
    {
        oscillator.getOscSignal (m1, m2);
        smoother1.processLP (m1);
        smoother2.processLP (m2);
    }

    float mono (float in, bool secondBeforeDeEmphasis = false)
    {
        double x = (double) in;
        const double a = sides[0].input (x);
        float m1, m2;
        modulation (m1, m2);
        const double first = voices[0].run (a, m1), second = voices[1].run (a, m2);
        return sides[0].output (x, first, second, secondBeforeDeEmphasis);
    }

    // Wide: one voice a side, each side also the other's, inverted.
    std::pair<float, float> wide (float inL, float inR)
    {
        double l = (double) inL, r = (double) inR;
        const double aL = sides[0].input (l), aR = sides[1].input (r);
        float m1, m2;
        modulation (m1, m2);
        const double left = voices[0].run (aL, m1), right = voices[1].run (aR, m2);
        return { sides[0].output (l, left, right, false), sides[1].output (r, right, left, false) };
    }

    WavetableTriangleOsc oscillator;
    OnePole smoother1, smoother2;
    Voice voices[2];
    Side sides[2];
};

TEST (DimensionChorus, FactoryMakesItWithItsIdentityAndRows)
{
    expectModelIdentity ({ 1201, "Dimension Chorus", "Add thickness, 3 dimensional depth and width.", "Chorus", "1.0.1" }, 8);
    auto m = createNewModuleModel (1201);
    expectParameterRows (*m, { { "OnBypass", 1.0f }, { "Rate", 0.2f }, { "RateSync", 0.1666666716337204f }, { "Depth", 0.2f },
                               { "Mix", 0.5f }, { "Level", 0.5f }, { "StereoOn", 0.0f }, { "SyncOn", 0.0f } });
    EXPECT_EQ (getModuleIdFromName ("Dimension Chorus"), 1201);
}

// Mix 0, Level 0.5: the dry path is the emphasis pair, the factor 1.33 and the
// two 10 Hz high-passes (exponential map), each as its own response.
TEST (DimensionChorus, MixZeroIsTheEmphasisPairAndTheTwoHighPasses)
{
    const double fs = 48000.0;
    const double p = std::exp (-2.0 * M_PI * 10.0 / fs);
    const auto expectedDb = [&] (double hz) {
        const auto zInverse = std::polar (1.0, -2.0 * M_PI * hz / fs);
        const auto highPass = p * (1.0 - zInverse) / (1.0 - p * zInverse);
        const auto pre = filter_response::bilinearImage ({ 47000.0, 6253.209, 0.293797 },
                                                         { -33000.0, -3308.8406999999997, -0.8840699999999999 }, hz, fs);
        const auto de = filter_response::bilinearImage ({ 33000.0, 8.8407 }, { -47000.0, -2.209 }, hz, fs);
        return filter_response::dB (std::abs (pre * de * 1.33 * highPass * highPass));
    };
    EXPECT_NEAR (expectedDb (10.0), -5.97, 0.02) << "the oracle itself, about as the analogue pair";
    const struct
    {
        int inputs;
        float stereoOn;
    } voicings[] { { 1, 0.0f }, { 2, 0.0f }, { 2, 1.0f } };
    for (double hz : { 10.0, 20.0, 50.0, 100.0, 1000.0 })
        for (const auto& v : voicings)
        {
            Dimension m;
            m.setParameter (P::mix, 0.0f);
            m.setParameter (P::stereoOn, v.stereoOn);
            prepare (m, (float) fs, 256, v.inputs);
            auto x = sine (3 * (int) fs, hz, fs), y = x;
            run (m, x, y, 256);
            for (const auto* out : { &x, &y })
            {
                const double gain = amplitudeAt (*out, hz, fs, 2 * (size_t) fs, (size_t) fs) / 0.5;
                EXPECT_NEAR (filter_response::dB (gain), expectedDb (hz), 0.001) << hz << " Hz, " << v.inputs << " inputs";
            }
        }
}

// Mix 1: voice 1 joins before the de-emphasis, voice 2 after it, inverted
// through the cross filter; the loop with voice 2 before it differs.
TEST (DimensionChorus, MonoIsTheTwoVoicesAroundTheDeEmphasis)
{
    Dimension m;
    configured (m, 1.0f, 0.0f, 1);
    Reference right (48000.0f, m.getEngine().lfo().getFreq(), 0.7f, 1.0f, 0.5f);
    Reference wrong (48000.0f, m.getEngine().lfo().getFreq(), 0.7f, 1.0f, 0.5f);
    const auto in = noise (8192, 21);
    auto l = in, r = constant (8192, 0.0f);
    run (m, l, r, 128);
    std::vector<float> expected, misrouted;
    for (float x : in)
    {
        expected.push_back (right.mono (x));
        misrouted.push_back (wrong.mono (x, true));
    }
    EXPECT_GT (peak (l), 0.1f);
    EXPECT_LT (largestDifference (l, expected), 1e-6f * peak (l));
    EXPECT_GT (largestDifference (l, misrouted), 1e-2f * peak (l));
}

// Two inputs, StereoOn on, a signal on the left alone: it reaches the right
// only as the left voice, inverted through the cross filter.
TEST (DimensionChorus, WideSendsEachVoiceInvertedToTheOtherSide)
{
    Dimension m;
    configured (m, 0.7f, 1.0f, 2);
    Reference reference (48000.0f, m.getEngine().lfo().getFreq(), 0.7f, 0.7f, 0.5f);
    const auto in = noise (8192, 22);
    auto l = in, r = constant (8192, 0.0f);
    run (m, l, r, 128);
    std::vector<float> expectedL, expectedR;
    for (float x : in)
    {
        const auto [yL, yR] = reference.wide (x, 0.0f);
        expectedL.push_back (yL);
        expectedR.push_back (yR);
    }
    EXPECT_GT (peak (r), 0.02f);
    EXPECT_LT (largestDifference (l, expectedL), 1e-6f * peak (l));
    EXPECT_LT (largestDifference (r, expectedR), 1e-6f * peak (r));

    Dimension dry;
    configured (dry, 0.0f, 1.0f, 2);
    l = in;
    r = constant (8192, 0.0f);
    run (dry, l, r, 128);
    EXPECT_EQ (peak (r), 0.0f) << "no wet voice, nothing crosses";
}

// Mono: lines 1 and 3; wide: 1 and 4; dual: all four.
TEST (DimensionChorus, EachVoicingFillsItsLines)
{
    expectLinesInUse<Dimension> (4, { { 1, false, { 0, 2 } }, { 2, true, { 0, 3 } }, { 2, false, { 0, 1, 2, 3 } },
                                      { 1, true, { 0, 3 } } });
}

TEST (DimensionChorus, TheSecondVoiceRunsHalfACycleFromTheFirst)
{
    expectVoicesApart<Dimension> (2, 2048.0);
}

// Four lines of 7 ms plus the sweep reach and the margin, two buffers each.
TEST (DimensionChorus, MemoryStaysWithinWhatTheVoicesRead)
{
    expectMemoryWithin<Dimension> ("Dimension Chorus", 400'000LL, 1'500'000LL);
}

} // namespace dimension_chorus_test
