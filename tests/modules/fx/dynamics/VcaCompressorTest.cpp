// The VCA Compressor as the floor plays it: identity and rows, the warm-up's
// settled state and the silence it starts with at every rate, its reruns,
// the Compressor knob's gain, one channel then two, the stereo link, both
// forms of the stereo solve, and a refused transistor table.
#include "../FxTestSupport.h"

#include "dsp/tables/CurveTableFormat.h"
#include "dsp/tables/EmbeddedCurveBlocks.h"
#include "modules/fx/dynamics/ModuleFxCompressorModels.h"
#include "plugin/floor/ModuleFactory.h"
#include "support/dsp/FilterResponse.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace vca_compressor_test {

using namespace fx_test;

namespace
{
namespace CP = CompressorParameters;
constexpr int release = 2, compressor = 3;

double x4096 (double y)
{
    return std::pow (1.0 + y / 4096.0, 4096.0);
}

float peak (const std::vector<float>& y)
{
    float p = 0.0f;
    for (float v : y)
        p = std::max (p, std::abs (v));
    return p;
}
} // namespace

TEST (VcaCompressor, FactoryMakesItWithItsIdentityAndRows)
{
    expectModelIdentity ({ 800, "VCA Compressor", "Fast, modern, and sounds very clean.", "Compressor" }, 5);
    auto m = createNewModuleModel (800);
    ASSERT_NE (dynamic_cast<ModuleFxVCACompressorModel*> (m.get()), nullptr);
    const char* names[] { "OnBypass", "LinkOn", "Release", "Compressor", "Level" };
    for (int i = 0; i < 5; ++i)
        EXPECT_STREQ (m->getParameterName (i), names[i]);
    EXPECT_STREQ (VcaCompressor::dspName, "VcaCompressor");
}

// After the warm-up: the capacitor at 9 V, the previous inputs the tables'
// values at the bias, and the current solving the bias law for the sustain
// resistance in force (674852 ohms at the defaults, 27 kOhm at Compressor 1).
TEST (VcaCompressor, TheWarmUpSettlesTheDetector)
{
    struct Case
    {
        float fs, compressor;
        double current;
    };
    for (const Case& c : { Case { 44100.0f, 0.2f, 1.16e-5 }, Case { 192000.0f, 0.2f, 1.16e-5 },
                           Case { 48000.0f, 1.0f, 0.0 } })
    {
        SCOPED_TRACE (::testing::Message() << c.fs << " " << c.compressor);
        ModuleFxVCACompressorModel m;
        m.setParameter (compressor, c.compressor);
        prepare (m, c.fs, 64, 2);
        const auto& d = m.getCircuit().getDetector();
        const double r = (double) d.getSustain();
        EXPECT_NEAR (r, 27000.0 + 1e6 * (1.0 - (double) d.getTaper()), 0.1);
        for (int ch : { 0, 1 })
        {
            const auto& s = d.getChannel (ch);
            EXPECT_NEAR (s.v3, 9.0, 1e-6);
            // The start state's pre-filter history still leaves 0.1 mV at the
            // VCA at 192 kHz.
            EXPECT_NEAR (s.a, TransistorCurveReader::sharedB().valueAt (2.75), 2e-4);
            EXPECT_NEAR (s.b, TransistorCurveReader::sharedC().valueAt (2.75), 2e-4);
            const double law = std::pow (7.4028528e-36 * x4096 (40.0 * (s.v3 - s.current * r)), 0.333333);
            EXPECT_LT (std::abs (s.current - law) / s.current, 1e-9);
            if (c.current > 0.0)
            {
                EXPECT_NEAR (s.current, c.current, 0.01e-5);
            }
            EXPECT_EQ (m.getCircuit().getCurrent (ch), s.current);
        }
    }
}

// Silence in gives silence out from the first sample at every rate: the
// output high-pass has settled on the follower's resting 2.2 V. (With 34 ms
// at 384 kHz the start state's 44.1 kHz pre-filter history left -87 dBFS.)
TEST (VcaCompressor, SilenceFromTheFirstSampleAtEveryRate)
{
    struct Case
    {
        float fs;
        double floorDb;
    };
    for (const Case& c : { Case { 8000.0f, -90.0 }, Case { 11025.0f, -90.0 }, Case { 22050.0f, -90.0 },
                           Case { 32000.0f, -90.0 }, Case { 44100.0f, -90.0 }, Case { 48000.0f, -90.0 },
                           Case { 96000.0f, -90.0 }, Case { 192000.0f, -90.0 }, Case { 384000.0f, -90.0 } })
        for (int inputs : { 1, 2 })
        {
            ModuleFxVCACompressorModel m;
            prepare (m, c.fs, 256, inputs);
            auto l = constant ((int) c.fs / 20, 0.0f), r = l;
            run (m, l, r, 256);
            EXPECT_LT (filter_response::dB (peak (l)), c.floorDb) << c.fs << " " << inputs;
            EXPECT_LT (filter_response::dB (peak (r)), c.floorDb) << c.fs << " " << inputs;
            EXPECT_EQ (firstUncleanSample (l), -1);
        }
}

// forceCalcParams twice warms up once; after reset it warms up again, from
// the last warm-up's state (so to the same state).
TEST (VcaCompressor, TheWarmUpRunsOncePerReset)
{
    ModuleFxVCACompressorModel m;
    prepare (m, 48000.0f, 64, 2);
    EXPECT_EQ (m.getCircuit().getWarmUps(), 1);
    const auto settled = m.getCircuit().getDetector().getChannel (0);
    m.forceCalcParams();
    EXPECT_EQ (m.getCircuit().getWarmUps(), 1);
    auto l = sine (4800, 1000.0, 48000.0, 1.0), r = l;
    run (m, l, r, 64);
    m.reset();
    m.forceCalcParams();
    EXPECT_EQ (m.getCircuit().getWarmUps(), 2);
    EXPECT_NEAR (m.getCircuit().getDetector().getChannel (0).v3, settled.v3, 1e-9);
    EXPECT_NEAR (m.getCircuit().getDetector().getChannel (0).current, settled.current, 1e-9 * settled.current);
}

// The output is inverted (-Level x o) and Compressor 1 (27 kOhm sustain)
// gives more bias current and more gain at a low level than 0 (1.027 MOhm).
TEST (VcaCompressor, CompressorOneGivesMoreGainAtLowLevel)
{
    double gains[2] {};
    for (int k : { 0, 1 })
    {
        ModuleFxVCACompressorModel m;
        m.setParameter (compressor, (float) k);
        prepare (m, 48000.0f, 64, 1);
        auto l = sine (9600, 1000.0, 48000.0, 0.001), r = l;
        run (m, l, r, 64);
        gains[k] = amplitudeAt (l, 1000.0, 48000.0, 4800, 4800) / 0.001;
    }
    EXPECT_GT (filter_response::dB (gains[1] / gains[0]), 6.0);
}

// One channel processed, then two: the right detector starts from the
// left's state.
TEST (VcaCompressor, OneChannelThenTwoStartsTheRightFromTheLeft)
{
    ModuleFxVCACompressorModel m;
    prepare (m, 48000.0f, 64, 1);
    auto l = sine (4800, 1000.0, 48000.0, 0.8), r = l;
    run (m, l, r, 64);
    const auto& d = m.getCircuit().getDetector();
    const auto left = d.getChannel (0), right = d.getChannel (1);
    EXPECT_EQ (right.v1, left.v1);
    EXPECT_EQ (right.v3, left.v3);
    EXPECT_EQ (right.current, left.current);
    EXPECT_EQ (right.a, left.a);
    EXPECT_LT (left.v3, 9.0 - 1e-3);
}

// Link on: a signal on the left only; the right's control current is the
// left's at every sample and its gain falls with it. Link off: the right
// keeps its resting current.
TEST (VcaCompressor, TheLinkGivesBothChannelsTheSmallerCurrent)
{
    const float fs = 48000.0f;
    const int n = 9600;
    for (bool linked : { true, false })
    {
        SCOPED_TRACE (linked);
        ModuleFxVCACompressorModel m;
        prepare (m, fs, 64, 2);
        const double resting = m.getCircuit().getCurrent (1);
        set (m, CP::linkOn, linked ? 1.0f : 0.0f);
        auto l = sine (n, 1000.0, fs, 0.8), r = constant (n, 0.0f);
        for (int i = 0; i < n; ++i)
        {
            m.processBlock (&l[(size_t) i], &r[(size_t) i], 1);
            if (linked)
            {
                ASSERT_EQ (m.getCircuit().getCurrent (1), m.getCircuit().getCurrent (0)) << i;
            }
        }
        if (linked)
            EXPECT_LT (m.getCircuit().getCurrent (1), 0.5 * resting);
        else
            EXPECT_NEAR (m.getCircuit().getCurrent (1), resting, 1e-3 * resting);
    }
}

// Two channels run side by side in four lanes where the processor has AVX,
// one after the other elsewhere: both give the same bits, linked or not,
// with the channels' solves taking different numbers of iterations.
TEST (VcaCompressor, BothFormsOfTheStereoSolveGiveTheSameBits)
{
    const float fs = 48000.0f;
    const int n = 4800;
    for (bool linked : { true, false })
    {
        SCOPED_TRACE (linked);
        std::vector<float> outputs[2][2];
        for (bool wide : { true, false })
        {
            VcaDetector::allowWideVectors (wide);
            ModuleFxVCACompressorModel m;
            set (m, compressor, 0.8f);
            set (m, CP::linkOn, linked ? 1.0f : 0.0f);
            prepare (m, fs, 64, 2);
            auto l = sine (n, 1000.0, fs, 0.9), r = noise (n, 5);
            for (int i = n / 2; i < n; ++i)
                l[(size_t) i] *= 0.05f;
            run (m, l, r, 64);
            outputs[wide][0] = l;
            outputs[wide][1] = r;
        }
        VcaDetector::allowWideVectors (true);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < n; ++i)
                ASSERT_EQ (outputs[1][c][(size_t) i], outputs[0][c][(size_t) i]) << c << " at " << i;
        EXPECT_GT (peak (outputs[1][0]), 0.01f);
    }
}

// A transistor table whose block is refused (only a doctored one can be):
// the module passes its input.
TEST (VcaCompressor, ARefusedTransistorTablePassesTheInput)
{
    const auto b = EmbeddedCurveBlocks::find ("TransistorB");
    std::vector<unsigned char> doctored (b.data, b.data + b.size);
    CurveTableFormat::writeFloat (doctored.data() + 132, 2.0f);
    TransistorCurveReader table ({ doctored.data(), doctored.size() });
    table.load ("TransistorB", 88200.0f);
    ModuleFxVCACompressorModel m (table, TransistorCurveReader::sharedC());
    EXPECT_FALSE (m.isDataReady());
    prepare (m, 48000.0f, 64, 2);
    auto l = noise (4800, 1), r = noise (4800, 2);
    const auto dl = l, dr = r;
    run (m, l, r, 64);
    EXPECT_EQ (l, dl);
    EXPECT_EQ (r, dr);
}

// The curves are the process's: a module holds its circuit's state only.
TEST (VcaCompressor, EveryModuleReadsTheOneCopyOfTheCurves)
{
    EXPECT_LT (sizeof (ModuleFxVCACompressorModel), 64u * 1024u);
    ModuleFxVCACompressorModel a;
    EXPECT_TRUE (a.isDataReady());
}

} // namespace vca_compressor_test
