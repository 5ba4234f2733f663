// The Chorvane chorus against its design: the untouched dry path, its
// voicings against a loop written here from the landed blocks, the voices'
// sweeps, a full recompute, silence, and the frame's rules as they play in it.
#include "../ChorusChecks.h"

#include "dsp/delay/ModulatingDelayLine.h"
#include "dsp/dynamics/Compressor251.h"
#include "dsp/filters/OnePole.h"
#include "dsp/modulation/WavetableOsc.h"
#include "dsp/nonlinear/BBDNonLinear.h"
#include "modules/fx/chorus_flanger_phaser/chorvane/ChorvaneFilters.h"
#include "modules/fx/chorus_flanger_phaser/chorvane/ModuleFxChorvaneChorusModel.h"
#include "plugin/floor/ModuleFactory.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace chorvane_chorus_test
{
using namespace chorus_test;
using P = ChorusParameters::Index;
using Chorvane = ModuleFxChorvaneChorusModel;

// The chorus as its steps read, one object per channel and per voice, the
// volumes settled on their targets.
struct Reference
{
    using Voice = ReferenceVoice<ChorvaneReconstructionFilter>;

    struct Side
    {
        OnePole inputHighpass, outputHighpass;
        Compressor251 compressor;
        ChorvaneAntiAliasingFilter antiAliasing;

        double input (double x)
        {
            inputHighpass.processHP (x);
            compressor.process (x);
            antiAliasing.process (x);
            return x;
        }

        float output (double voiceSum, double dry)
        {
            outputHighpass.processHP (voiceSum);
            return (float) ((0.667 * (voiceSum * wetGain) + dry * dryGain) * levelGain);
        }

        double wetGain, dryGain, levelGain;
    };

    Reference (float fs, float lfoHz, float depth, float mix, float level)
    {
        oscillator.setSampleRate (fs);
        oscillator.setFrequency (lfoHz);
        oscillator.calc();
        oscillator.forceCalcParams();
        for (Voice& v : voices)
            v.prepare (fs, depth);
        for (Side& s : sides)
        {
            const std::initializer_list<ModuleBase*> stages { &s.inputHighpass, &s.outputHighpass, &s.compressor,
                                                              &s.antiAliasing };
            for (ModuleBase* stage : stages)
            {
                stage->setSampleRate (fs);
                stage->resetBuffer();
            }
            s.inputHighpass.setFrequency (10.0f);
            s.outputHighpass.setFrequency (10.0f);
            s.compressor.setCap (4.7e-7f);
            for (ModuleBase* stage : stages)
                stage->calc();
            s.wetGain = (double) mix;
            s.dryGain = (double) (1.0f - mix);
            s.levelGain = (double) (2.0f * level);
        }
    }

    // Each voice of one input, as the mono block runs them.
    float mono (float in)
    {
        const double y = sides[0].input ((double) in);
        float m[3];
        oscillator.getOscSignal (m[0], m[1], m[2]);
        const double w0 = voices[0].run (y, m[0]), w1 = voices[1].run (y, m[1]), w2 = voices[2].run (y, m[2]);
        return sides[0].output (w0 + w1 + w2, (double) in);
    }

    // Wide: a left, a centre (the mean) and a right voice; left out voices
    // 1 + 2, right out 2 + 3.
    std::pair<float, float> wide (float inL, float inR)
    {
        const double l = sides[0].input ((double) inL), r = sides[1].input ((double) inR);
        float m[3];
        oscillator.getOscSignal (m[0], m[1], m[2]);
        const double wL = voices[0].run (l, m[0]), wC = voices[1].run ((l + r) * 0.5, m[1]), wR = voices[2].run (r, m[2]);
        return { sides[0].output (wL + wC, (double) inL), sides[1].output (wC + wR, (double) inR) };
    }

    WavetableTriChorusOsc oscillator;
    Voice voices[3];
    Side sides[2];
};

TEST (ChorvaneChorus, FactoryMakesItWithItsIdentityAndRows)
{
    expectModelIdentity ({ 1202, "Chorvane Chorus", "Big spectrum creates rich soundscapes with multiple modulations combined.",
                           "Chorus", "1.0.0" },
                         8);
    auto m = createNewModuleModel (1202);
    expectParameterRows (*m, { { "OnBypass", 1.0f }, { "Rate", 0.2f }, { "RateSync", 0.1666666716337204f }, { "Depth", 0.2f },
                               { "Mix", 0.5f }, { "Level", 0.5f }, { "StereoOn", 0.0f }, { "SyncOn", 0.0f } });
    EXPECT_EQ (getModuleIdFromName ("Chorvane Chorus"), 1202);
}

// Wet gain 0, dry 1, level 1: the input itself, in every voicing.
TEST (ChorvaneChorus, MixZeroPassesTheInputBitForBit)
{
    const struct
    {
        int inputs;
        float stereoOn;
    } voicings[] { { 1, 0.0f }, { 1, 1.0f }, { 2, 0.0f }, { 2, 1.0f } };
    for (const auto& v : voicings)
    {
        Chorvane m;
        configured (m, 0.0f, v.stereoOn, v.inputs);
        const auto inL = noise (8192, 31), inR = noise (8192, 32);
        auto l = inL, r = v.inputs == 2 ? inR : constant (8192, 0.0f);
        run (m, l, r, 128);
        EXPECT_EQ (l, inL) << v.inputs << " " << v.stereoOn;
        if (v.inputs == 2)
        {
            EXPECT_EQ (r, inR) << v.stereoOn;
        }
    }
}

TEST (ChorvaneChorus, MonoIsTheThreeVoicesOverTheDrySignal)
{
    Chorvane m;
    configured (m, 0.6f, 0.0f, 1);
    Reference reference (48000.0f, m.getEngine().lfo().getFreq(), 0.7f, 0.6f, 0.5f);
    const auto in = noise (8192, 33);
    auto l = in, r = constant (8192, 0.0f);
    run (m, l, r, 128);
    std::vector<float> expected;
    for (float x : in)
        expected.push_back (reference.mono (x));
    EXPECT_LT (largestDifference (l, expected), 1e-6f * peak (l));
    EXPECT_GT (largestDifference (l, in), 0.05f) << "the voices are heard";
}

// One input, StereoOn on: left voices 1 + 2, right 2 + 3, which differ; two
// inputs: a left-only input reaches the right through the centre voice.
TEST (ChorvaneChorus, WideSpreadsTheVoicesAcrossLeftCentreAndRight)
{
    const struct
    {
        int inputs;
        bool rightFollowsLeft;
    } cases[] { { 1, true }, { 2, false } };
    for (const auto& c : cases)
    {
        Chorvane m;
        configured (m, 1.0f, 1.0f, c.inputs);
        Reference reference (48000.0f, m.getEngine().lfo().getFreq(), 0.7f, 1.0f, 0.5f);
        const auto in = noise (8192, 34);
        auto l = in, r = constant (8192, 0.0f);
        run (m, l, r, 128);
        std::vector<float> expectedL, expectedR;
        for (float x : in)
        {
            const auto [yL, yR] = reference.wide (x, c.rightFollowsLeft ? x : 0.0f);
            expectedL.push_back (yL);
            expectedR.push_back (yR);
        }
        EXPECT_GT (peak (r), 0.02f) << c.inputs;
        EXPECT_GT (largestDifference (l, r), 0.02f) << c.inputs;
        EXPECT_LT (largestDifference (l, expectedL), 1e-6f * peak (l)) << c.inputs;
        EXPECT_LT (largestDifference (r, expectedR), 1e-6f * peak (r)) << c.inputs;
    }
}

// Mono and wide: lines 1 to 3; dual: all six.
TEST (ChorvaneChorus, EachVoicingFillsItsLines)
{
    expectLinesInUse<Chorvane> (6, { { 1, false, { 0, 1, 2 } }, { 2, true, { 0, 1, 2 } }, { 2, false, { 0, 1, 2, 3, 4, 5 } },
                                     { 1, true, { 0, 1, 2 } } });
}

// Voice 2 reads where voice 1 reads two thirds of a cycle later, voice 3
// where it reads a third later.
TEST (ChorvaneChorus, TheVoicesRunAThirdOfACycleApart)
{
    expectVoicesApart<Chorvane> (3, 4096.0 * 2.0 / 3.0);
}

// Six lines of 7 ms plus the sweep reach and the margin, two buffers each.
TEST (ChorvaneChorus, MemoryStaysWithinWhatTheVoicesRead)
{
    expectMemoryWithin<Chorvane> ("Chorvane Chorus", 600'000LL, 2'300'000LL);
}
} // namespace chorvane_chorus_test
