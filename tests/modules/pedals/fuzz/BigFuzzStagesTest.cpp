#include "FuzzTestSupport.h"
#include "../frame/ClipperReferenceLoop.h"

#include "modules/pedals/fuzz/big/BigFuzzStages.h"
#include "support/dsp/NodalSolve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>

using namespace pedal_test;
using namespace fuzz_test;

namespace
{
using cd = std::complex<double>;

const float rates[] { 44100.0f, 48000.0f, 96000.0f };
const float knobs[] { 0.0f, 0.5f, 1.0f };

// The tone network, node by node: the low-pass leg (1 uF, 5.6 kOhm, 120 nF
// to ground) and the high-pass leg (100 nF, 1.2 kOhm to ground) at the ends
// of the 10 kOhm Tone pot, its wiper loaded by the next stage's bias pair
// (100 kOhm || 50 kOhm). Tone 1 puts the wiper on the high-pass end.
cd toneNetwork (float tone, cd s)
{
    enum
    {
        lowCoupling,
        lowEnd,
        highEnd,
        wiper,
        nodes
    };
    nodal::Network n (nodes);
    n.capacitor (nodal::input, lowCoupling, 1.0e-6);
    n.resistor (lowCoupling, lowEnd, 5600.0);
    n.capacitor (lowEnd, nodal::ground, 120.0e-9);
    n.capacitor (nodal::input, highEnd, 100.0e-9);
    n.resistor (highEnd, nodal::ground, 1200.0);
    n.pot (highEnd, wiper, lowEnd, 10000.0, (double) tone);
    n.resistor (wiper, nodal::ground, 100.0e3);
    n.resistor (wiper, nodal::ground, 50.0e3);
    return n.transfer (wiper, s);
}
} // namespace

TEST (BigFuzzStages, SustainStageIsItsPolynomialsThroughTheBilinearTransformAfterItsInputGain)
{
    EXPECT_EQ (BigFuzzSustainStage::inputGain, -165.0 / 28.0);
    for (float fs : rates)
        for (float fuzz : knobs)
        {
            SCOPED_TRACE (std::to_string (fs) + " " + std::to_string (fuzz));
            const auto p = bigFuzzSustain (fuzz);
            const auto design = designOf (&BigFuzzSustainStage::design, fuzz);
            for (size_t k = 0; k < 4; ++k)
            {
                EXPECT_NEAR (design.den[k], p.den[k], 1e-9 * std::abs (p.den[k])) << k;
                EXPECT_NEAR (design.num[k], p.num[k], 1e-9 * p.num[0]) << k;
            }

            filtertest::Probe<BigFuzzSustainStage> stage;
            stage.setSampleRate (fs);
            stage.setFuzz (fuzz);
            stage.calc();
            auto scaled = p.num;
            for (double& b : scaled)
                b *= -165.0 / 28.0;
            expectCoefficients (installed (stage), bilinear (p.den, scaled, (double) fs), 3);
        }
}

TEST (BigFuzzStages, ToneStageIsItsPolynomialsThroughTheBilinearTransform)
{
    for (float fs : rates)
        for (float tone : knobs)
        {
            SCOPED_TRACE (std::to_string (fs) + " " + std::to_string (tone));
            const auto p = bigFuzzTone (tone);
            filtertest::Probe<BigFuzzToneStage> stage;
            stage.setSampleRate (fs);
            stage.setTone (tone);
            stage.calc();
            expectCoefficients (installed (stage), bilinear (p.den, p.num, (double) fs), 3);
        }
}

// The printed polynomials, the stage's own design and the network solved node
// by node give one response, over the knob and the band.
TEST (BigFuzzStages, ToneStageIsTheNetworkSolvedNodeByNode)
{
    for (float tone : { 0.0f, 0.1f, 0.25f, 0.5f, 0.75f, 0.9f, 1.0f })
        for (double hz : { 5.0, 60.0, 250.0, 1000.0, 4000.0, 12000.0, 40000.0 })
        {
            SCOPED_TRACE (std::to_string (tone) + " " + std::to_string (hz));
            const cd s (0.0, 2.0 * M_PI * hz);
            const cd network = toneNetwork (tone, s);
            const auto printed = bigFuzzTone (tone), design = designOf (&BigFuzzToneStage::design, tone);
            const cd fromPrinted = evaluate (printed.num, s) / evaluate (printed.den, s);
            const cd fromDesign = evaluate (design.num, s) / evaluate (design.den, s);
            EXPECT_LT (std::abs (fromPrinted - network), 2e-7 * std::abs (network) + 1e-12);
            EXPECT_LT (std::abs (fromDesign - network), 2e-7 * std::abs (network) + 1e-12);
        }
    // What the knob does: no gain at 0 Hz; the high end opens as it turns.
    const auto db = [] (float tone, double hz) { return 20.0 * std::log10 (std::abs (toneNetwork (tone, { 0.0, 2.0 * M_PI * hz }))); };
    EXPECT_LT (db (0.5f, 0.1), -45.0);
    EXPECT_GT (db (0.0f, 100.0), db (1.0f, 100.0) + 10.0);
    EXPECT_GT (db (1.0f, 5000.0), db (0.0f, 5000.0) + 10.0);
}

namespace
{
const juce::File fuzzIdentity = curveFixtures ("fuzz").identity();

void build (BigFuzzDiodeStageOS& clipper, float fs, int power)
{
    clipper.setSampleRate (fs);
    clipper.resetCoeffs();
    clipper.rebuildAt (power);
}

// The clipper as its steps say: 2^p G times the sample on the first
// sub-sample and zeros on the others, the interpolation filter, the limiter,
// the curve with its own previous output, the decimation filter; the first
// sub-sample kept.
struct BigFuzzLoop : ReferenceLoop<FedBackCurve>
{
    BigFuzzLoop (const Diode2TableDataPCA4& curve, float fs, int power) : ReferenceLoop (curve, fs, power, 0.0f)
    {
        withPreFilter = false;
    }
    float step (float x) { return (float) ReferenceLoop::step ((double) x * (1000.0 / 33.0)); }
};
} // namespace

// With the identity curve at x1 the clipper is the limiter on 1000/33 times
// its input, to a float step.
TEST (BigFuzzStages, ClipperOnTheIdentityCurveIsTheLimitedGainedSample)
{
    BigFuzzDiodeStageOS clipper;
    ASSERT_TRUE (clipper.load (fuzzIdentity, "BFZD1"));
    build (clipper, 48000.0f, 0);
    auto x = noise (8192, 7, 0.3f);
    const auto input = x;
    clipper.process (x.data(), (int) x.size());
    int limited = 0, knee = 0;
    for (size_t i = 0; i < x.size(); ++i)
    {
        const double gained = (double) input[i] * (1000.0 / 33.0);
        const float expected = (float) OpampLimiter::limit (gained);
        ASSERT_GE (x[i], std::nextafter (expected, -INFINITY)) << i;
        ASSERT_LE (x[i], std::nextafter (expected, INFINITY)) << i;
        limited += std::abs (gained) >= 4.660716391 ? 1 : 0;
        knee += std::abs (gained) > 4.153867856 && std::abs (gained) < 4.660716391 ? 1 : 0;
    }
    EXPECT_GT (limited, 1000) << "the ceiling was reached";
    EXPECT_GT (knee, 50) << "the knee was crossed";
    EXPECT_EQ (clipper.inputGain(), 1000.0 / 33.0);
    EXPECT_FALSE (BigFuzzDiodeStageOS::hooks().addsInput);
}

// On the generated curve, at every power, one channel and two: the samples
// of the loop written above.
TEST (BigFuzzStages, ClipperEqualsTheSubSampleLoopAtEveryPower)
{
    Diode2TableDataPCA4 curve;
    ASSERT_TRUE (curve.load (library, "BFZD1"));
    expectClipperEqualsItsLoop<BigFuzzDiodeStageOS> (
        curve, [&] (float fs, int power) { return BigFuzzLoop (curve, fs, power); }, 0.2, 0.05f);
}

// x8 asked for at 96, 192 and 384 kHz runs at x4, x2 and x1.
TEST (BigFuzzStages, ClipperCapsItsPowerByTheRate)
{
    struct Case
    {
        float fs;
        int active;
    };
    for (const auto& c : { Case { 48000.0f, 3 }, Case { 96000.0f, 2 }, Case { 192000.0f, 1 }, Case { 384000.0f, 0 } })
    {
        BigFuzzDiodeStageOS clipper;
        ASSERT_TRUE (clipper.load (library, "BFZD1"));
        build (clipper, c.fs, 3);
        EXPECT_EQ (clipper.getActiveOversampling(), c.active) << c.fs;
    }
}
