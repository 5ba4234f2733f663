#include "../overdrive/OverdriveTestSupport.h"

#include "modules/pedals/distortion/metal/MetalDistortionStages.h"
#include "modules/pedals/distortion/pro/ProDistortionStages.h"
#include "support/AudioTaperOracle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <functional>
#include <string>

namespace metal_pro_distortion_stages_test {

using namespace pedal_test;
using overdrive_test::bounded;
using overdrive_test::expectedSet;
using cd = std::complex<double>;

namespace
{
// The circuits' polynomials as printed, pot laws step by step in single
// precision.

// The linear 100 kOhm Distortion pot in two legs, the second formed in
// single precision; inverting.
Polynomials metalGain (float v)
{
    const double a = 100000.0 * (double) v;
    const float rest = 1.0f - v;
    const double b = 100000.0 * (double) rest;
    return { { -1.0, -(0.00132 + 1e-10 * a + 1e-7 * b), -(3.42e-7 + 1.32e-13 * a + 3.2e-11 * b + 1e-17 * a * b),
               -(2.2e-11 + 3.42e-17 * a + 2.2e-15 * b + 3.2e-21 * a * b), -(2.2e-21 * a + 2.2e-25 * a * b) },
             { 0.0, 0.1, 2.2e-5 + 2.201e-8 * a, 2.2e-15 * a, 0.0 } };
}

double metalToneResistance (float v)
{
    return (1.0 - (double) TaperOracle::reverseAudio (v)) * 10000.0 + 100.0;
}

// a1 and a2 as the sums of their component products.
Polynomials metalTone (float v)
{
    const double r = metalToneResistance (v);
    return { { 1.0, 3.9e-8 * r + 3.234e-4 + 2.2e-8 * r, 8.58e-16 * r * 4700.0 + 8.58e-16 * r * 10000.0 },
             { 1.0, 1.034e-4, 0.0 } };
}

double proGainResistance (float v)
{
    return 100000.0 * (double) TaperOracle::audio (v);
}

// Ascending powers, the terms as sums of component products.
Polynomials proGain (float v)
{
    const double r = proGainResistance (v);
    const double first = 0.002632 + 1.034e-4, third = 1.034e-21 * r * 47.0 * 560.0;
    return { { 1.0, first + 1e-10 * r, 2.721488e-7 + 4.7e-16 * r * 560.0 + 2.2e-16 * r * 47.0, third },
             { 1.0, first + 4.7e-6 * r + 2.2e-6 * r + 1e-10 * r,
               2.721488e-7 + 1.034e-11 * r * (47.0 + 560.0) + 4.7e-16 * r * 560.0 + 2.2e-16 * r * 47.0, third } };
}

// What the Pro gain stage installs: its vanishing third-order pole raised off
// Nyquist, the numerator's following it (1 far above the band, the identity
// at Distortion 0).
Polynomials proGainInstalled (float v)
{
    auto p = bounded (proGain (v));
    p.num[3] = p.den[3];
    return p;
}

double proFilterResistance (float v)
{
    return (1.0 - (double) TaperOracle::reverseAudio (v)) * 100000.0 + 1500.0;
}

Polynomials proFilter (float v)
{
    return { { 1.0, 3.3e-9 * proFilterResistance (v) }, { 1.0, 0.0 } };
}

double analogueDb (const Polynomials& p, double hz)
{
    const cd s (0.0, 2.0 * M_PI * hz);
    return 20.0 * std::log10 (std::abs (evaluate (p.num, s) / evaluate (p.den, s)));
}

template <int order>
Polynomials designOf (void (*design) (float, double*, double*), float knob)
{
    double den[order + 1], num[order + 1];
    design (knob, den, num);
    return { { den, den + order + 1 }, { num, num + order + 1 } };
}

// One stage of the two kinds: what it installs for a knob, against what
// the printed polynomials become.
struct StageRow
{
    const char* name;
    int order;
    std::function<std::vector<double> (float fs, float knob, bool resetFirst)> installs;
    std::function<Polynomials (float)> printed;
};

template <class Stage, void (Stage::*set) (float)>
std::vector<double> installsOf (float fs, float knob, bool resetFirst)
{
    filtertest::Probe<Stage> stage;
    stage.setSampleRate (fs);
    (stage.*set) (knob);
    stage.calc();
    if (resetFirst)
    {
        // The frame's rebuild: a reset, then calc with no setter between.
        installed (stage);
        stage.resetCoeffs();
        stage.calc();
    }
    return installed (stage);
}

const StageRow stageRows[] {
    { "Metal gain", 4, installsOf<MetalGainStage, &MetalGainStage::setGain>, metalGain },
    { "Metal tone", 2, installsOf<MetalToneStage, &MetalToneStage::setTone>, metalTone },
    { "Pro gain", 3, installsOf<ProDistortionGainStage, &ProDistortionGainStage::setGain>, proGainInstalled },
    { "Pro filter", 1, installsOf<ProDistortionFilterStage, &ProDistortionFilterStage::setFilter>, proFilter },
};
} // namespace

// Every stage's installed set is its printed polynomials through the exact
// bilinear relation, at three rates, over a grid of the knob with both ends
// (0.1: 1 - v in single precision differs there from the double).
TEST (MetalProDistortionStages, EachStageIsTheBilinearTransformOfItsPolynomials)
{
    for (const auto& row : stageRows)
        for (float fs : { 44100.0f, 48000.0f, 96000.0f })
            for (float knob : { 0.0f, 0.1f, 0.25f, 0.5f, 0.75f, 1.0f })
            {
                SCOPED_TRACE (std::string (row.name) + " " + std::to_string (fs) + " " + std::to_string (knob));
                expectCoefficients (row.installs (fs, knob, false), expectedSet (row.printed (knob), (double) fs), row.order);
            }
}

// A coefficient reset keeps the knob: calc() after it, with no setter
// between, installs the knob's set again (the frame resets and recomputes
// every stage at a rebuild).
TEST (MetalProDistortionStages, ACoefficientResetKeepsTheKnob)
{
    for (const auto& row : stageRows)
        for (float knob : { 0.7f, 1.0f })
        {
            SCOPED_TRACE (std::string (row.name) + " " + std::to_string (knob));
            EXPECT_EQ (row.installs (48000.0f, knob, true), row.installs (48000.0f, knob, false));
        }
}

TEST (MetalProDistortionStages, MetalGainFigures)
{
    struct Case
    {
        float knob;
        double db1k;
    };
    for (const auto& c : { Case { 0.0f, 17.7 }, Case { 0.5f, 55.3 }, Case { 1.0f, 76.7 } })
    {
        SCOPED_TRACE (c.knob);
        const auto p = designOf<4> (&MetalGainStage::design, c.knob);
        EXPECT_EQ (p.num[0], 0.0) << "nothing at DC";
        EXPECT_NEAR (analogueDb (p, 1000.0), c.db1k, 0.05);
        const cd s (0.0, 2.0 * M_PI * 0.1);
        EXPECT_NEAR (std::arg (evaluate (p.num, s) / evaluate (p.den, s)), -M_PI / 2.0, 0.02)
            << "an inverted differentiator at low frequency";
        EXPECT_LT (analogueDb (p, 1.0e7), analogueDb (p, 1.0e6) - 15.0) << "falling far above";
    }
    const auto zero = designOf<4> (&MetalGainStage::design, 0.0f);
    EXPECT_EQ (zero.num[4], 0.0);
    EXPECT_EQ (zero.den[4], 0.0) << "no fourth-order terms at Distortion 0";
    // The second leg from 1 - v in single precision.
    const auto tenth = designOf<4> (&MetalGainStage::design, 0.1f);
    EXPECT_EQ (tenth.den[1], -(0.00132 + 1e-10 * 100000.0 * (double) 0.1f + 1e-7 * 100000.0 * (double) 0.9f));
}

TEST (MetalProDistortionStages, MetalToneFigures)
{
    struct Case
    {
        float knob;
        double resistance, db1k, db20k;
    };
    for (const auto& c : { Case { 0.0f, 10100.0, -15.6, -43.8 }, Case { 0.5f, 1100.0, -6.4, -24.7 },
                           Case { 1.0f, 100.0, -5.6, -10.9 } })
    {
        SCOPED_TRACE (c.knob);
        EXPECT_NEAR (MetalToneStage::resistance (c.knob), c.resistance, 1e-3);
        const auto p = designOf<2> (&MetalToneStage::design, c.knob);
        EXPECT_EQ (p.num[0] / p.den[0], 1.0) << "exactly 1 at DC";
        EXPECT_NEAR (analogueDb (p, 1000.0), c.db1k, 0.05);
        EXPECT_NEAR (analogueDb (p, 20000.0), c.db20k, 0.05);
    }
}

TEST (MetalProDistortionStages, ProGainFigures)
{
    struct Case
    {
        float knob;
        double resistance, db1k;
    };
    for (const auto& c : { Case { 0.0f, 0.0, 0.0 }, Case { 0.5f, 10000.0, 42.1 }, Case { 1.0f, 100000.0, 62.1 } })
    {
        SCOPED_TRACE (c.knob);
        EXPECT_NEAR (ProDistortionGainStage::resistance (c.knob), c.resistance, 0.01);
        const auto p = designOf<3> (&ProDistortionGainStage::design, c.knob);
        EXPECT_EQ (p.num[0], p.den[0]) << "1 at DC";
        EXPECT_EQ (p.num[3], p.den[3]) << "1 far above";
        EXPECT_NEAR (analogueDb (p, 1000.0), c.db1k, 0.05);
    }
    const auto zero = designOf<3> (&ProDistortionGainStage::design, 0.0f);
    EXPECT_EQ (zero.num, zero.den) << "the identity at Distortion 0";

    // Once settled at Distortion 0 the stage passes its input, whatever it
    // came from.
    filtertest::Probe<ProDistortionGainStage> stage;
    stage.setSampleRate (44100.0f);
    stage.setGain (1.0f);
    stage.calc();
    auto x = noise (4096, 7, 0.5f);
    stage.process (x.data(), (int) x.size());
    stage.setGain (0.0f);
    stage.calc();
    x = noise (48000, 8, 0.5f);
    const auto input = x;
    stage.process (x.data(), (int) x.size());
    double worst = 0.0;
    for (size_t i = 40000; i < x.size(); ++i)
        worst = std::max (worst, (double) std::abs (x[i] - input[i]));
    EXPECT_LT (worst, 1e-6);
}

TEST (MetalProDistortionStages, ProFilterFigures)
{
    struct Case
    {
        float knob;
        double resistance, corner;
    };
    for (const auto& c : { Case { 0.0f, 101500.0, 475.2 }, Case { 0.5f, 11500.0, 4194.0 }, Case { 1.0f, 1500.0, 32153.0 } })
    {
        SCOPED_TRACE (c.knob);
        EXPECT_NEAR (ProDistortionFilterStage::resistance (c.knob), c.resistance, 1e-2);
        const auto p = designOf<1> (&ProDistortionFilterStage::design, c.knob);
        EXPECT_EQ (p.num[0] / p.den[0], 1.0);
        EXPECT_NEAR (1.0 / (2.0 * M_PI * p.den[1]), c.corner, 1e-4 * c.corner);
    }
    // At 44.1 kHz, Tone 1, the bilinear map without prewarping puts the -3 dB
    // point near 16 272 Hz; the pole stays inside the unit circle down to
    // 8 kHz.
    const auto top = proFilter (1.0f);
    double lo = 1000.0, hi = 22000.0;
    for (int i = 0; i < 60; ++i)
    {
        const double mid = 0.5 * (lo + hi);
        (std::norm (digitalResponse (top, mid, 44100.0)) > 0.5 ? lo : hi) = mid;
    }
    EXPECT_NEAR (lo, 16272.0, 2.0);
    for (float fs : { 8000.0f, 11025.0f, 44100.0f, 384000.0f })
    {
        const auto set = stageRows[3].installs (fs, 1.0f, false);
        EXPECT_LT (std::abs (set[0]), 0.99) << fs;
    }
}

} // namespace metal_pro_distortion_stages_test
