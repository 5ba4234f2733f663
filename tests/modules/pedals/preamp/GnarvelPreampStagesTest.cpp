// The Bass Gnarvel Preamp's filter stages against the printed network and
// pot laws, solved here; every digital stage against its analogue form
// through the exact bilinear relation.
#include "../PedalTestSupport.h"

#include "modules/pedals/preamp/bass_gnarvel/GnarvelPreampStages.h"
#include "support/AudioTaperOracle.h"
#include "support/dsp/NodalSolve.h"

#include <gtest/gtest.h>

#include <complex>
#include <random>

// This directory's tests compile as one unit: names of its own.
namespace gnarvel_preamp_stages_test {

using namespace pedal_test;
using cd = std::complex<double>;

namespace
{
// The tone network as drawn: the input through 47k and 68 nF to X; 680 pF to
// the High pot's top, 33k to B; 22 nF from B to the High pot's bottom, 33 nF
// from B to the Mid pot's wiper; the Low rheostat from the High pot's bottom
// to the Mid pot's top; 1 MOhm (the Volume pot) from the High wiper (the
// output) to ground.
cd networkAt (float low, float mid, float high, cd s)
{
    enum
    {
        S,
        X,
        A,
        B,
        C,
        W,
        O,
        D,
        nodes
    };
    const auto leg = [] (double ohms) { return std::max (ohms, 1e-3); };
    const double rl = 999990.0 * (double) TaperOracle::audio (low) + 10.0;
    const double m1 = 25000.0 * (double) mid, m2 = 25000.0 * (1.0 - (double) mid);
    const double h1 = 250000.0 * (double) high, h2 = 250000.0 * (1.0 - (double) high);
    nodal::Network n (nodes);
    n.resistor (nodal::input, S, 47.0e3);
    n.capacitor (S, X, 68.0e-9);
    n.capacitor (X, A, 680.0e-12);
    n.resistor (X, B, 33.0e3);
    n.capacitor (B, C, 22.0e-9);
    n.capacitor (B, W, 33.0e-9);
    n.resistor (A, O, leg (h2));
    n.resistor (O, C, leg (h1));
    n.resistor (C, D, rl);
    n.resistor (D, W, leg (m2));
    n.resistor (W, nodal::ground, leg (m1));
    n.resistor (O, nodal::ground, 1.0e6);
    return n.solve (s)[O];
}

cd stageNetworkAt (float low, float mid, float high, cd s)
{
    double den[4], num[4];
    GnarvelPreampToneVolumeStage::network (low, mid, high, den, num);
    return evaluate ({ den, den + 4 }, s) == 0.0 ? cd {} : evaluate ({ num, num + 4 }, s) / evaluate ({ den, den + 4 }, s);
}

double dB (cd h)
{
    return 20.0 * std::log10 (std::abs (h));
}

cd jw (double hz)
{
    return { 0.0, 2.0 * M_PI * hz };
}

// The analogue frequency the bilinear transform without prewarping maps hz to.
cd warped (double hz, double fs)
{
    return { 0.0, 2.0 * fs * std::tan (M_PI * hz / fs) };
}

// Every host rate times every oversampling factor the stages run at.
const double stageRates[] { 44100.0, 88200.0, 176400.0, 352800.0, 48000.0, 384000.0, 8000.0 };
const double probeHz[] { 5.0, 15.9, 82.0, 500.0, 3000.0, 11000.0 };

} // namespace

// The polynomial table equals the network solved node by node, over a random
// grid of the three tone knobs and the audio band.
TEST (GnarvelPreampStages, ToneTableEqualsTheNodalSolve)
{
    std::mt19937 random (98);
    std::uniform_real_distribution<float> knob (0.0f, 1.0f);
    double worst = 0.0;
    for (int k = 0; k < 300; ++k)
    {
        const float low = knob (random), mid = knob (random), high = knob (random);
        for (double hz : { 10.0, 30.0, 100.0, 400.0, 1000.0, 4000.0, 12000.0, 20000.0 })
        {
            const cd expected = networkAt (low, mid, high, jw (hz));
            const cd got = stageNetworkAt (low, mid, high, jw (hz));
            worst = std::max (worst, std::abs (got - expected) / std::abs (expected));
        }
    }
    EXPECT_LT (worst, 1e-6);
}

// The dry circuit's figures, in dB of the network alone (no Volume factor).
TEST (GnarvelPreampStages, ToneNetworkFigures)
{
    struct Case
    {
        float low, mid, high;
        double hz, dB;
    };
    const Case cases[] {
        { 0.5f, 0.5f, 0.5f, 30.0, -13.0 },   { 0.5f, 0.5f, 0.5f, 100.0, -10.1 }, { 0.5f, 0.5f, 0.5f, 300.0, -13.8 },
        { 0.5f, 0.5f, 0.5f, 500.0, -14.7 },  { 0.5f, 0.5f, 0.5f, 1000.0, -13.2 }, { 0.5f, 0.5f, 0.5f, 3000.0, -11.3 },
        { 0.5f, 0.5f, 0.5f, 10000.0, -11.0 }, { 0.0f, 0.5f, 0.5f, 30.0, -21.5 }, { 1.0f, 0.5f, 0.5f, 30.0, -6.3 },
        { 0.5f, 0.0f, 0.5f, 500.0, -22.1 },  { 0.5f, 1.0f, 0.5f, 500.0, -11.5 }, { 0.5f, 0.5f, 0.0f, 10000.0, -17.1 },
        { 0.5f, 0.5f, 1.0f, 10000.0, -6.8 }, { 0.0f, 0.0f, 0.0f, 30.0, -25.8 },  { 0.0f, 0.0f, 0.0f, 10000.0, -42.6 },
        { 1.0f, 1.0f, 1.0f, 30.0, -7.0 },    { 1.0f, 1.0f, 1.0f, 10000.0, -5.7 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.low << " " << c.mid << " " << c.high << " at " << c.hz << " Hz");
        EXPECT_NEAR (dB (stageNetworkAt (c.low, c.mid, c.high, jw (c.hz))), c.dB, 0.1);
        EXPECT_NEAR (dB (networkAt (c.low, c.mid, c.high, jw (c.hz))), c.dB, 0.1);
    }
    // No signal at DC, and none from the top coefficient with High and Mid at 0.
    double den[4], num[4];
    GnarvelPreampToneVolumeStage::network (0.3f, 0.0f, 0.0f, den, num);
    EXPECT_EQ (num[0], 0.0);
    EXPECT_EQ (num[3], 0.0);
}

// Each stage's installed set is its analogue form at the stage's rate:
// H_digital (f) = H_analogue (j 2 fs tan (pi f / fs)).
TEST (GnarvelPreampStages, EveryStageIsItsAnalogueFormAtEveryRate)
{
    for (double fs : stageRates)
    {
        SCOPED_TRACE (fs);
        filtertest::Probe<GnarvelPreampFirstStage> first;
        const auto firstSet = installedAt (first, fs);
        for (double hz : probeHz)
        {
            if (hz >= 0.45 * fs)
                continue;
            const cd s = warped (hz, fs);
            const cd expected = 0.01 * s / (1.0 + 0.01068 * s);
            EXPECT_NEAR (std::abs (setResponse (firstSet, 1, hz, fs) - expected), 0.0, 1e-9) << hz;
        }

        for (float gain : { 0.0f, 0.25f, 0.5f, 1.0f })
        {
            filtertest::Probe<GnarvelPreampGainStage> stage;
            stage.setGain (gain);
            const auto set = installedAt (stage, fs);
            const double a = (double) TaperOracle::audio (gain), rc = 1.0e6 * (double) 1.0e-8f;
            for (double hz : probeHz)
            {
                if (hz >= 0.45 * fs)
                    continue;
                const cd s = warped (hz, fs);
                EXPECT_NEAR (std::abs (setResponse (set, 1, hz, fs) - a * rc * s / (1.0 + rc * s)), 0.0, 1e-9)
                    << gain << " " << hz;
            }
        }

        for (const auto& knobs : { std::array { 0.5f, 0.5f, 0.5f, 0.5f }, std::array { 0.1f, 0.9f, 0.3f, 1.0f },
                                   std::array { 1.0f, 0.0f, 1.0f, 0.8f } })
        {
            filtertest::Probe<GnarvelPreampToneVolumeStage> stage;
            stage.setLow (knobs[0]);
            stage.setMid (knobs[1]);
            stage.setHigh (knobs[2]);
            stage.setVolume (knobs[3]);
            const auto set = installedAt (stage, fs);
            const double aV = (double) TaperOracle::audio (knobs[3]);
            for (double hz : probeHz)
            {
                if (hz >= 0.45 * fs)
                    continue;
                const cd expected = aV * networkAt (knobs[0], knobs[1], knobs[2], warped (hz, fs));
                EXPECT_NEAR (std::abs (setResponse (set, 3, hz, fs) / expected - 1.0), 0.0, 1e-6) << knobs[0] << " " << hz;
            }
        }
    }
}

// The gain stage's corner and its 81-law; the Volume factor.
TEST (GnarvelPreampStages, CornersAndPotLaws)
{
    double den[2], num[2];
    for (const auto& [gain, passBand] : { std::pair { 0.0f, 0.0 }, std::pair { 0.5f, 0.1 }, std::pair { 1.0f, 1.0 } })
    {
        gnarvelPreampGainDesign (gain, den, num);
        EXPECT_NEAR (num[1] / den[1], passBand, 1e-7) << gain;
        EXPECT_NEAR (1.0 / (2.0 * M_PI * den[1] / den[0]), 15.9, 0.05) << gain;
    }
    for (const auto& [volume, factor] : { std::pair { 0.0f, 0.0 }, std::pair { 0.5f, 0.1 }, std::pair { 1.0f, 1.0 } })
        EXPECT_NEAR (GnarvelPreampToneVolumeStage::volumeFactor (volume), factor, 1e-7) << volume;

    // Outside their travel the knobs are held to it.
    double inside[4], outside[4], numbers[4];
    GnarvelPreampToneVolumeStage::network (0.0f, 1.0f, 0.5f, inside, numbers);
    GnarvelPreampToneVolumeStage::network (-1.0f, 1.5f, 0.5f, outside, numbers);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ (outside[k], inside[k]) << k;
}

} // namespace gnarvel_preamp_stages_test
