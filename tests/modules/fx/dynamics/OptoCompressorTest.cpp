// The Opto Compressor as the floor plays it: identity and rows, its
// small-signal gain with a dark LDR, a loud tone lighting it, the stereo
// link, and a refused drive table.
#include "../FxTestSupport.h"

#include "dsp/tables/CurveTableFormat.h"
#include "dsp/tables/EmbeddedCurveBlocks.h"
#include "modules/fx/dynamics/ModuleFxCompressorModels.h"
#include "plugin/floor/ModuleFactory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace opto_compressor_test {

using namespace fx_test;

namespace
{
namespace CP = CompressorParameters;
constexpr int compressor = 2, release = 3;

double decibels (double ratio)
{
    return 20.0 * std::log10 (ratio);
}

// Above the stage's corners with a dark LDR (r = 3 MOhm against 3 MOhm):
// 1 + 1.5 MOhm / 345926 ohms at Compressor 0.2, times 0.8 x Level 0.5.
constexpr double darkGain = (1.0 + 1.5e6 / 345926.0) * 0.4;
} // namespace

TEST (OptoCompressor, FactoryMakesItWithItsIdentityAndRows)
{
    expectModelIdentity ({ 802, "Opto Compressor", "Slowest reaction, but gives more characteristics and tightness.",
                           "Compressor" },
                         5);
    auto m = createNewModuleModel (802);
    ASSERT_NE (dynamic_cast<ModuleFxOptoCompressorModel*> (m.get()), nullptr);
    const char* names[] { "OnBypass", "LinkOn", "Compressor", "Release", "Level" };
    for (int i = 0; i < 5; ++i)
        EXPECT_STREQ (m->getParameterName (i), names[i]);
    EXPECT_STREQ (OptoCompressor::dspName, "OptoCompressor");
}

// A quiet 1 kHz tone leaves the LDR dark: after the output low-pass has
// climbed (50 ms) it comes out at the amplifier's high-frequency gain.
TEST (OptoCompressor, QuietToneLeavesTheLdrDarkAndPassesAtTheAmplifiersGain)
{
    for (float fs : { 44100.0f, 48000.0f, 96000.0f })
        for (int inputs : { 1, 2 })
        {
            SCOPED_TRACE (::testing::Message() << fs << " Hz, " << inputs << " inputs");
            ModuleFxOptoCompressorModel m;
            prepare (m, fs, 64, inputs);
            const int n = (int) fs / 4, skip = (int) fs / 20;
            auto l = sine (n, 1000.0, fs, 0.01), r = l;
            run (m, l, r, 64);
            EXPECT_GT (m.getCircuit().getLdr (0), 999000.0);
            for (const auto* out : { &l, &r })
            {
                if (inputs == 1 && out == &r)
                    continue;
                EXPECT_NEAR (decibels (amplitudeAt (*out, 1000.0, fs, (size_t) skip, (size_t) (n - skip)) / 0.01),
                             decibels (darkGain), 0.1);
            }
        }
}

// A loud tone lights the LDR: the feedback settles it where the amplifier's
// output just lights it (above the table's 2963 ohms), and the gain falls far
// below the dark gain.
TEST (OptoCompressor, LoudToneLightsTheLdr)
{
    ModuleFxOptoCompressorModel m;
    prepare (m, 48000.0f, 128, 1);
    auto loud = sine (48000, 1000.0, 48000.0, 1.0), unused = loud;
    run (m, loud, unused, 128);
    EXPECT_LT (m.getCircuit().getLdr (0), 20000.0);
    EXPECT_GT (m.getCircuit().getLdr (0), 2963.0);
    const double gain = amplitudeAt (loud, 1000.0, 48000.0, 24000, 24000);
    EXPECT_LT (decibels (gain / darkGain), -6.0);
    EXPECT_EQ (firstUncleanSample (loud), -1);
}

// Link on: a loud left, a quiet right; both LDR values are the smaller at
// every sub-sample, so the right's gain falls with the left's. Link off: the
// right stays dark.
TEST (OptoCompressor, TheLinkGivesBothChannelsTheBrighterLdr)
{
    const float fs = 48000.0f;
    const int n = 24000;
    for (bool linked : { true, false })
    {
        SCOPED_TRACE (linked);
        ModuleFxOptoCompressorModel m;
        prepare (m, fs, 64, 2);
        set (m, CP::linkOn, linked ? 1.0f : 0.0f);
        auto l = sine (n, 1000.0, fs, 0.5), r = sine (n, 3000.0, fs, 0.001);
        for (int i = 0; i < n; ++i)
        {
            m.processBlock (&l[(size_t) i], &r[(size_t) i], 1);
            if (linked)
            {
                ASSERT_EQ (m.getCircuit().getLdr (1), m.getCircuit().getLdr (0)) << i;
            }
        }
        const double gain = amplitudeAt (r, 3000.0, fs, (size_t) n / 2, (size_t) n / 2) / 0.001;
        if (linked)
            EXPECT_LT (decibels (gain / darkGain), -6.0);
        else
            EXPECT_NEAR (decibels (gain), decibels (darkGain), 0.1);
    }
}

// A drive table whose block is refused (only a doctored one can be): the
// module passes its input.
TEST (OptoCompressor, ARefusedDriveTablePassesTheInput)
{
    const auto b = EmbeddedCurveBlocks::find ("TABBD");
    std::vector<unsigned char> doctored (b.data, b.data + b.size);
    CurveTableFormat::writeFloat (doctored.data() + 132, 2.0f);
    OptoDriveTableReader table ({ doctored.data(), doctored.size() });
    table.load();
    ModuleFxOptoCompressorModel m (table);
    prepare (m, 48000.0f, 64, 2);
    auto l = noise (4800, 1), r = noise (4800, 2);
    const auto dl = l, dr = r;
    run (m, l, r, 64);
    EXPECT_EQ (l, dl);
    EXPECT_EQ (r, dr);
}

// The table is the process's: two modules read the one copy, and a rate
// change reads nothing again.
TEST (OptoCompressor, EveryModuleReadsTheOneDriveTable)
{
    ModuleFxOptoCompressorModel a, b;
    prepare (a, 44100.0f, 64, 1);
    prepare (b, 96000.0f, 64, 1);
    EXPECT_LT (sizeof (ModuleFxOptoCompressorModel), 64u * 1024u);
    a.setSampleRate (192000.0f);
    a.forceCalcParams();
    auto l = sine (9600, 1000.0, 192000.0, 0.01), r = l;
    run (a, l, r, 64);
    EXPECT_EQ (firstUncleanSample (l), -1);
}

} // namespace opto_compressor_test
