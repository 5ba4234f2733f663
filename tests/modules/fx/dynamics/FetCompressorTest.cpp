// The Fet Compressor as the floor plays it: identity and rows, its
// small-signal gain, the stereo link, its state, fades and clears, block
// sizes, rates and hostile input.
#include "../FxTestSupport.h"

#include "modules/fx/dynamics/ModuleFxCompressorModels.h"
#include "plugin/floor/ModuleFactory.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

// This directory's tests compile as one unit: names of its own.
namespace fet_compressor_test {

using namespace fx_test;

namespace
{
namespace CP = CompressorParameters;
constexpr int compressor = 2, release = 3;

double decibels (double ratio)
{
    return 20.0 * std::log10 (ratio);
}

// The gain of the amplifier above its corners at Compressor 0.2 (1 + Ra / Rb),
// times 1.5 x Level 0.5.
constexpr double smallSignalGain = 3.4766 * 0.75;
} // namespace

TEST (FetCompressor, FactoryMakesItWithItsIdentityAndRows)
{
    expectModelIdentity ({ 801, "Fet Compressor", "Aggressive behavior and adds distinct color to the resulting sound.",
                           "Compressor" },
                         5);
    auto m = createNewModuleModel (801);
    ASSERT_NE (dynamic_cast<ModuleFxFetCompressorModel*> (m.get()), nullptr);
    const struct
    {
        const char* name;
        float value;
    } rows[] { { "OnBypass", 1.0f }, { "LinkOn", 0.0f }, { "Compressor", 0.2f }, { "Release", 0.2f }, { "Level", 0.5f } };
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_STREQ (m->getParameterName (i), rows[i].name);
        EXPECT_EQ (m->getDefaultParameter (i), rows[i].value);
        EXPECT_EQ (m->getParameter (i), rows[i].value);
    }
    EXPECT_STREQ (m->getParameterName (5), "");
    EXPECT_EQ (m->getDefaultParameter (-1), 0.0f);
    EXPECT_STREQ (FetCompressor::dspName, "FetCompressor");
}

// After a clear the channel is open: silence keeps the capacitor near its
// clear value and the FET's resistance beyond 1e15 ohms; a 1 kHz tone of
// 0.001 then passes at the amplifier's gain times the level's.
TEST (FetCompressor, SmallSignalsPassAtTheAmplifiersGain)
{
    for (float fs : { 44100.0f, 48000.0f, 96000.0f })
        for (int inputs : { 1, 2 })
        {
            SCOPED_TRACE (::testing::Message() << fs << " Hz, " << inputs << " inputs");
            ModuleFxFetCompressorModel m;
            prepare (m, fs, 64, inputs);
            auto quiet = constant ((int) fs / 10, 0.0f), quietR = quiet;
            run (m, quiet, quietR, 64);
            EXPECT_EQ (peak (quiet), 0.0f) << "silence in, silence out";
            EXPECT_LE (m.getCircuit().getDetector().getNode (0).vc, 2.4e-7);
            EXPECT_GT (m.getCircuit().getResistance (0), 1e15);

            const int n = (int) fs / 2;
            auto l = sine (n, 1000.0, fs, 0.001), r = l;
            run (m, l, r, 64);
            for (const auto* out : { &l, &r })
                EXPECT_NEAR (decibels (amplitudeAt (*out, 1000.0, fs, (size_t) n / 2, (size_t) n / 2) / 0.001),
                             decibels (smallSignalGain), 0.1);
        }
}

// A loud tone charges the detector: the FET's resistance falls and the
// output grows far less than the input.
TEST (FetCompressor, LoudInputIsCompressed)
{
    ModuleFxFetCompressorModel m;
    m.setParameter (compressor, 0.8f);
    prepare (m, 48000.0f, 128, 1);
    auto quiet = sine (24000, 1000.0, 48000.0, 0.01), unused = quiet;
    run (m, quiet, unused, 128);
    auto loud = sine (48000, 1000.0, 48000.0, 0.5), unusedLoud = loud;
    run (m, loud, unusedLoud, 128);
    const double quietOut = amplitudeAt (quiet, 1000.0, 48000.0, 12000, 12000);
    const double loudOut = amplitudeAt (loud, 1000.0, 48000.0, 24000, 24000);
    EXPECT_LT (m.getCircuit().getResistance (0), 82000.0);
    EXPECT_LT (decibels (loudOut / quietOut), 0.5 * decibels (0.5 / 0.01)) << "at least 2:1";
    EXPECT_EQ (firstUncleanSample (loud), -1);
}

// Link on: a loud left and a quiet right; the right follows the left's FET,
// so its tone is divided by R / (R + 82k) with the left's R. Link off: the
// right passes at the small-signal gain. With one channel the link does
// nothing. LinkOn set during a block acts from the next block start.
TEST (FetCompressor, TheLinkGivesBothChannelsTheStrongerReduction)
{
    const float fs = 48000.0f;
    const int n = 48000;
    const auto left = sine (n, 1000.0, fs, 0.5), right = sine (n, 3000.0, fs, 0.001);
    for (bool linked : { true, false })
    {
        SCOPED_TRACE (linked);
        ModuleFxFetCompressorModel m;
        prepare (m, fs, 64, 2);
        set (m, CP::linkOn, linked ? 1.0f : 0.0f);
        EXPECT_FALSE (m.isLinked()) << "not before a block start";
        auto l = left, r = right;
        double divider = 0.0;
        for (int i = 0; i < n; ++i)
        {
            m.processBlock (&l[(size_t) i], &r[(size_t) i], 1);
            const double ownL = m.getCircuit().getResistance (0), ownR = m.getCircuit().getResistance (1);
            if (linked)
            {
                ASSERT_EQ (ownR, ownL) << i;
            }
            if (i >= n / 2)
                divider += ownR / (ownR + 82000.0) / (double) (n / 2);
        }
        EXPECT_EQ (m.isLinked(), linked);
        const double gain = amplitudeAt (r, 3000.0, fs, (size_t) n / 2, (size_t) n / 2) / 0.001;
        if (linked)
        {
            EXPECT_LT (divider, 0.5);
            EXPECT_NEAR (decibels (gain), decibels (smallSignalGain * divider), 0.3);
        }
        else
            EXPECT_NEAR (decibels (gain), decibels (smallSignalGain), 0.1);
    }

    // One channel: the same bits with the link on or off.
    std::vector<float> outputs[2];
    for (int k = 0; k < 2; ++k)
    {
        ModuleFxFetCompressorModel m;
        m.setParameter (CP::linkOn, (float) k);
        prepare (m, fs, 64, 1);
        auto l = left, r = right;
        run (m, l, r, 64);
        outputs[k] = l;
    }
    EXPECT_EQ (outputs[0], outputs[1]);
}

// Switched off it fades to the input and passes it untouched; the fade's end
// clears the circuit, so it starts again from an open channel.
TEST (FetCompressor, SwitchedOffItPassesTheInputAndComesBackCleared)
{
    ModuleFxFetCompressorModel m;
    prepare (m, 48000.0f, 512, 2);
    auto l = sine (24000, 1000.0, 48000.0, 0.5), r = l;
    run (m, l, r, 512);
    ASSERT_LT (m.getCircuit().getResistance (0), 82000.0 / 2.0) << "the tone holds the FET far below 82 kOhm";
    set (m, CP::onBypass, 0.0f);
    auto fade = noise (1024, 3), fadeR = noise (1024, 4);
    run (m, fade, fadeR, 512);
    EXPECT_EQ (m.getCircuit().getResistance (0), 2500.0);
    EXPECT_EQ (m.getCircuit().getDetector().getNode (1).vc, 2.4e-7);
    auto x = noise (512, 5), y = noise (512, 6);
    const auto dx = x, dy = y;
    m.processBlock (x.data(), y.data(), 512);
    EXPECT_EQ (x, dx);
    EXPECT_EQ (y, dy);
}

// After loud input, silence rings out below -120 dBFS: the gain stage's
// slowest pole (C1 Rb, 0.35 s at Compressor 0.2) and the output high-pass.
// At a low Level the filters' last steps, scaled down, stay clean too.
TEST (FetCompressor, SilenceAfterLoudInputRingsOutBelowMinus120Decibels)
{
    for (float level : { 0.5f, 0.001f })
        for (int inputs : { 1, 2 })
        {
            SCOPED_TRACE (::testing::Message() << "Level " << level << ", " << inputs << " inputs");
            ModuleFxFetCompressorModel m;
            m.setParameter (CompressorParameters::level, level);
            prepare (m, 48000.0f, 256, inputs);
            auto l = noise (24000, 7, 1.0f), r = noise (24000, 8, 1.0f);
            run (m, l, r, 256);
            auto quiet = constant (48000 * 6, 0.0f), quietR = quiet;
            run (m, quiet, quietR, 256);
            EXPECT_EQ (firstUncleanSample (quiet), -1);
            EXPECT_EQ (firstUncleanSample (quietR), -1);
            EXPECT_LT (peak (quiet, quiet.size() - 24000), 1e-6f);
            EXPECT_LT (peak (quietR, quietR.size() - 24000), 1e-6f);
        }
}

} // namespace fet_compressor_test
