// The Jet flanger's stages: each filter against its printed polynomials
// through the exact bilinear relation, the regeneration filter's switch in
// the loop, and the diode stage against its network solved here.
#include "modules/fx/chorus_flanger_phaser/flanger/JetFlangerStages.h"
#include "support/AudioTaperOracle.h"
#include "support/dsp/FilterResponse.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <vector>

namespace
{
using Poly = std::vector<double>;
using filter_response::bilinearImage;

template <class Stage>
std::vector<double> impulseOf (Stage& stage, double fs, int n)
{
    stage.setSampleRate ((float) fs);
    stage.calc();
    return filter_response::impulse ([&stage] (double x) { stage.process (x); return x; }, n);
}

template <class Stage>
std::vector<double> fixedImpulse (double fs, int n)
{
    Stage stage;
    return impulseOf (stage, fs, n);
}

// The diode network solved by another route: one current flows from vin
// through 127 kOhm into the diode pair, so vA is the root of
// 2e-12 sinh (vA / 25 mV) = (vin - vA) / 127 kOhm, found by bisection, and
// vB lies 100 kOhm down from vin.
double networkOutput (double vin)
{
    const auto excess = [vin] (double va) { return 2e-12 * std::sinh (va / 0.025) - (vin - va) / 127000.0; };
    double low = -std::abs (vin) - 1.0, high = std::abs (vin) + 1.0;
    for (int k = 0; k < 200; ++k)
    {
        const double mid = 0.5 * (low + high);
        (excess (mid) < 0.0 ? low : high) = mid;
    }
    const double va = 0.5 * (low + high);
    return vin - 100000.0 * (vin - va) / 127000.0;
}

double gridVolts (int i)
{
    return -4.5 + 9.0 * (double) i / 8192.0;
}

// The table at vin, linearly between its entries.
double tableAt (const std::vector<float>& t, double vin)
{
    const double u = (vin + 4.5) * 8192.0 / 9.0;
    const int i = std::min ((int) u, 8191);
    return (double) t[(size_t) i] + (u - (double) i) * ((double) t[(size_t) i + 1] - (double) t[(size_t) i]);
}
} // namespace

TEST (JetFlangerStages, EachFixedStageIsItsPolynomialThroughTheBilinearRelation)
{
    // The polynomials as printed, written here independently of the designs.
    const struct
    {
        const char* name;
        std::vector<double> (*impulse) (double, int);
        Poly den, num;
    } stages[] {
        { "pre-emphasis", fixedImpulse<JetPreEmphasis>, { 1.0, 3.3051e-05, 1.6829999999999998e-12 }, { 1.0, 0.000363, 0.0 } },
        { "anti-aliasing", fixedImpulse<JetAntiAliasing>, { 150000.0, 1.5 }, { -100000.0, 0.0 } },
        { "reconstruction", fixedImpulse<JetReconstruction>,
          { -20001.0, -60.763737935000016, -0.0023368324529875503, -4.5567050520519e-08, -4.533448987311551e-13,
            -3.7824604907759994e-18 },
          { 0.0, 60.0, 0.0, 0.0, 0.0, 0.0 } },
        { "de-emphasis", fixedImpulse<JetDeEmphasis>, { 150000.0, 3354.4500000000003, 1.1979 },
          { 0.0, -2200.0, -0.07260000000000001 } },
    };
    for (double fs : { 44100.0, 48000.0, 96000.0 })
        for (const auto& stage : stages)
        {
            // Two seconds: the slowest pole (about 7 Hz) has decayed far below 1e-9.
            const auto h = stage.impulse (fs, (int) (2.0 * fs));
            for (double hz : { 5.0, 20.0, 53.0, 438.0, 1000.0, 5000.0, 12400.0, 20000.0 })
            {
                const auto expected = bilinearImage (stage.den, stage.num, hz, fs);
                const auto got = filter_response::at (h, hz, fs);
                EXPECT_LT (std::abs (got - expected) / std::abs (expected), 1e-9)
                    << stage.name << " at " << hz << " Hz, fs " << fs;
            }
        }
}

TEST (JetFlangerStages, TheRegenerationFilterIsTheTaperedHighPass)
{
    const struct
    {
        float feedback;
        double gain;
    } cases[] { { 0.0f, 0.0 }, { 0.5f, 0.9 }, { 1.0f, 1.0 } };
    for (const auto& c : cases)
    {
        EXPECT_NEAR (JetRegenFilter::gainOf (c.feedback), c.gain, 1e-7) << c.feedback;
        for (double fs : { 44100.0, 48000.0, 96000.0 })
        {
            JetRegenFilter regen;
            regen.setRegen (c.feedback);
            const auto h = impulseOf (regen, fs, (int) fs);
            if (c.gain == 0.0)
            {
                EXPECT_EQ (*std::max_element (h.begin(), h.end(), [] (double a, double b) { return std::abs (a) < std::abs (b); }),
                           0.0);
                continue;
            }
            // 0.1 uF on the 50 kOhm pot, its wiper Rw = (1 - g) 50 kOhm (in
            // single precision, as the law is): (50k - Rw) 0.1 uF s over
            // 1 + 50k 0.1 uF s.
            const float g = TaperOracle::reverseAudio (c.feedback);
            const float wiper = (1.0f - g) * 50000.0f;
            const Poly den { 1.0, 0.005 }, num { 0.0, (50000.0 - (double) wiper) * 1e-7 };
            for (double hz : { 5.0, 31.8, 100.0, 1000.0, 15000.0 })
            {
                const auto expected = bilinearImage (den, num, hz, fs);
                EXPECT_LT (std::abs (filter_response::at (h, hz, fs) - expected) / std::abs (expected), 1e-9)
                    << c.feedback << " at " << hz << " Hz, fs " << fs;
            }
        }
    }
}

namespace
{
// The regeneration filter as a Feedback change would switch it from rest.
struct FromRestRegen : JetRegenFilter
{
    FromRestRegen() { switchesOnHistory = false; }
};

// The largest step between neighbouring outputs of a 100 Hz sine through
// the filter while Feedback turns from 0 to 1 over half a second, a new
// value at each 128-sample block start as a knob turn brings them.
template <class Regen>
double largestStepDuringATurn (double fs)
{
    Regen regen;
    regen.setSampleRate ((float) fs);
    regen.calc();
    const int n = (int) fs, blocks = (int) (0.5 * fs) / 128;
    double last = 0.0, largest = 0.0;
    for (int i = 0; i < n; ++i)
    {
        if (i % 128 == 0 && i / 128 <= blocks)
        {
            regen.setRegen ((float) (i / 128) / (float) blocks);
            regen.calc();
        }
        double y = std::sin (2.0 * M_PI * 100.0 * (double) i / fs);
        regen.process (y);
        if (i > 0)
            largest = std::max (largest, std::abs (y - last));
        last = y;
    }
    return largest;
}
} // namespace

// The filter's gain never exceeds 1, so no output step may exceed the
// sine's own largest step. Switched from rest, each change restarts the
// high-pass's transient: a step of about the phase it had built up.
TEST (JetFlangerStages, AFeedbackTurnSwitchesTheLoopFilterWithoutClicks)
{
    for (double fs : { 44100.0, 48000.0 })
    {
        const double sineStep = 2.0 * std::sin (M_PI * 100.0 / fs);
        const double kept = largestStepDuringATurn<JetRegenFilter> (fs);
        const double fromRest = largestStepDuringATurn<FromRestRegen> (fs);
        EXPECT_LE (kept, sineStep * 1.001) << fs;
        EXPECT_GT (fromRest, 10.0 * sineStep) << fs << ": the from-rest switch must click, or the test shows nothing";
    }
}

// ---- the diode stage ----------------------------------------------------------

TEST (JetFlangerStages, TheDiodeCurveHasItsTellingValues)
{
    JetDiode diode;
    const auto& t = diode.tableData();
    ASSERT_EQ (t.size(), 8193u);
    const struct
    {
        double vin, vb;
    } values[] { { 0.1, 0.09997 }, { 0.5, 0.38155 }, { 1.0, 0.51556 }, { 2.0, 0.74681 }, { 4.5, 1.29689 } };
    // The values of the entries nearest to each input.
    for (const auto& v : values)
    {
        const auto nearest = [&t] (double vin) { return (double) t[(size_t) std::lround ((vin + 4.5) * 8192.0 / 9.0)]; };
        EXPECT_NEAR (nearest (v.vin), v.vb, 1e-5) << v.vin;
        EXPECT_NEAR (nearest (-v.vin), -v.vb, 1e-5) << -v.vin;
        EXPECT_NEAR (tableAt (t, v.vin), networkOutput (v.vin), 1e-6) << v.vin;
    }
    // Odd, and a slope of 1 at 0 (the diodes carry nothing there).
    for (int i = 0; i <= 4096; ++i)
        ASSERT_NEAR (t[(size_t) i], -t[(size_t) (8192 - i)], 1e-7) << i;
    EXPECT_NEAR (t[4096], 0.0, 1e-9);
    EXPECT_NEAR ((double) (t[4097] - t[4095]) / (2.0 * 9.0 / 8192.0), 1.0, 1e-4);
}

TEST (JetFlangerStages, TheDiodeTableIsTheNetworksSolution)
{
    JetDiode diode;
    const auto& t = diode.tableData();
    for (int k = 0; k < 20; ++k)
    {
        const int i = k * 431;
        EXPECT_NEAR ((double) t[(size_t) i], networkOutput (gridVolts (i)), 1e-7) << gridVolts (i);
    }
    EXPECT_NEAR ((double) t[8192], networkOutput (4.5), 1e-7);
}

TEST (JetFlangerStages, EveryDiodeStageReadsTheOneTable)
{
    JetDiode a, b;
    EXPECT_EQ (&a.tableData(), &b.tableData());
}

// Below the limiter's knee the stage reads the curve where the table's
// scale of 910.22 entries a volt places the sample.
TEST (JetFlangerStages, BelowTheKneeTheStageIsTheCurveAtTheSample)
{
    JetDiode diode;
    for (int k = -200; k <= 200; ++k)
    {
        const double x = (double) (float) (4.1538 * k / 200.0);
        const double at = (x + 4.5) * 910.22 * 9.0 / 8192.0 - 4.5;
        ASSERT_NEAR (diode.curve (x), networkOutput (at), 2e-7) << x;
    }
}

TEST (JetFlangerStages, AboveTheKneeTheTableIsReadAtTheCeiling)
{
    JetDiode diode;
    const double ceiling = (double) 4.4f;
    for (double x : { 4.660716391, 4.7, 5.0, 100.0, 1e30, std::numeric_limits<double>::max() })
    {
        EXPECT_EQ (JetDiode::lookedUp (x), ceiling) << x;
        EXPECT_EQ (JetDiode::lookedUp (-x), -ceiling) << x;
        EXPECT_EQ (diode.curve (x), diode.curve (4.660716391)) << x;
    }
    // The knee: limited, never beyond the ceiling.
    for (double x = 4.154; x < 4.6607; x += 0.001)
    {
        ASSERT_LE (JetDiode::lookedUp (x), ceiling) << x;
        ASSERT_LT (JetDiode::lookedUp (x), x) << x;
    }
}

TEST (JetFlangerStages, TheTableIsReadWithinItsEntries)
{
    double lowest = 1e9, highest = -1e9;
    for (double x = -10.0; x <= 10.0; x += 0.0007)
    {
        const double u = JetDiode::positionOf (JetDiode::lookedUp (x));
        lowest = std::min (lowest, u);
        highest = std::max (highest, u);
    }
    EXPECT_GE (std::floor (lowest), 91.0);
    EXPECT_LE (std::floor (highest), 8101.0);
    EXPECT_LT (lowest, 92.0);
    EXPECT_GT (highest, 8100.0);
}

TEST (JetFlangerStages, NonFiniteSamplesReadTheCurveAtRest)
{
    JetDiode diode;
    for (double x : { std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                      -std::numeric_limits<double>::infinity() })
    {
        EXPECT_EQ (JetDiode::lookedUp (x), 0.0);
        double l = x, r = 0.25;
        diode.process (l, r);
        EXPECT_TRUE (std::isfinite (l));
        EXPECT_EQ (l, diode.curve (0.0));
        EXPECT_EQ (r, diode.curve (0.25));
    }
}
