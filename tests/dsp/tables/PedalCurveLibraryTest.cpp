#include "dsp/nonlinear/OpampLimiter.h"
#include "dsp/tables/CurveLookup.h"
#include "dsp/tables/CurveTableFiles.h"
#include "dsp/tables/CurveTableFormat.h"

#include <gtest/gtest.h>

#include <cmath>

// This directory's tests compile as one unit: names of its own.
namespace pedal_curve_library_test {

namespace
{
namespace Format = CurveTableFormat;

const juce::File library (QORBIT_CURVE_LIBRARY);

// The drive pedals' and fuzzes' fed-back curves: a diode pair with its
// capacitor, the limited gain-stage output on axis 1, the curve's previous
// output on axis 2.
const std::vector<std::string> fedBackCurves { "PDRD1", "BFZD1", "MDRD1", "MODD1", "BODD1" };

struct Surface
{
    Diode2TableDataPCA4 d;
    int cells = 0;

    float at (int rate, int i, int j) const
    {
        const CurveLookup::PcaOutput out { d.grid.data(), d.weights.data(), d.bias.data(), Format::pca4Components };
        return out.sum (rate, i * d.cols + j, cells);
    }
    double axis1 (int i) const { return (double) d.min1 + i * ((double) d.max1 - (double) d.min1) / (d.rows - 1); }
    double axis2 (int j) const { return (double) d.min2 + j * ((double) d.max2 - (double) d.min2) / (d.cols - 1); }
};

Surface load (const std::string& stem)
{
    Surface s;
    EXPECT_TRUE (s.d.load (library, stem)) << stem;
    s.cells = s.d.rows * s.d.cols;
    return s;
}
} // namespace

// The limiter's whole reach lies on axis 1, the curve's own outputs on axis
// 2; the origin is exactly 0 at every rate, so silence stays silent.
TEST (PedalCurveLibrary, RangesAndTheOrigin)
{
    for (const auto& stem : fedBackCurves)
    {
        const auto s = load (stem);
        EXPECT_LE (s.d.min1, -(float) OpampLimiter::ceiling) << stem;
        EXPECT_GE (s.d.max1, (float) OpampLimiter::ceiling) << stem;
        const int i0 = (s.d.rows - 1) / 2, j0 = (s.d.cols - 1) / 2;
        ASSERT_EQ (s.axis1 (i0), 0.0);
        ASSERT_EQ (s.axis2 (j0), 0.0);
        for (int r = 0; r < Format::rateCount; ++r)
        {
            EXPECT_EQ (s.at (r, i0, j0), 0.0f) << stem << " rate class " << r;
            for (int i = 0; i < s.d.rows; ++i)
                for (int j = 0; j < s.d.cols; ++j)
                    ASSERT_LE (std::abs (s.at (r, i, j)), s.d.max2) << "the output stays on axis 2";
        }
    }
}

// A diode pair: odd, rising with its input, and a state that fades: the
// previous output moves the next one by less than itself.
TEST (PedalCurveLibrary, OddRisingAndContracting)
{
    for (const auto& stem : fedBackCurves)
    {
        const auto s = load (stem);
        const double step2 = s.axis2 (1) - s.axis2 (0);
        for (int r = 0; r < Format::rateCount; ++r)
        {
            SCOPED_TRACE (stem + " rate class " + std::to_string (r));
            double worstSlope = 0.0, worstAsymmetry = 0.0;
            for (int i = 0; i < s.d.rows; ++i)
                for (int j = 0; j < s.d.cols; ++j)
                {
                    worstAsymmetry = std::max (worstAsymmetry, std::abs ((double) s.at (r, i, j)
                                                                         + (double) s.at (r, s.d.rows - 1 - i, s.d.cols - 1 - j)));
                    if (j + 1 < s.d.cols)
                        worstSlope = std::max (worstSlope, std::abs ((double) s.at (r, i, j + 1) - (double) s.at (r, i, j)) / step2);
                    if (i + 1 < s.d.rows)
                    {
                        ASSERT_GT (s.at (r, i + 1, j), s.at (r, i, j) - 0.01f) << i << " " << j;
                    }
                }
            EXPECT_LT (worstSlope, 1.0);
            EXPECT_LT (worstAsymmetry, 0.01);
        }
    }
}

// The table distortions' and the Blues Overdrive's static curves: odd,
// rising, a clipper's output, and the limiter's whole reach inside the
// samples the cubic reader interpolates (1 .. n - 2; it holds its ends
// beyond them).
TEST (PedalCurveLibrary, StaticClipperCurves)
{
    for (const char* stem : { "CDSD1", "BDRD1" })
    {
        Tube1TableData d;
        ASSERT_TRUE (d.load (library, stem)) << stem;
        CurveLookup::Grid1 grid;
        grid.set (d.min, d.max, d.count);
        const float reach = (float) OpampLimiter::limit (OpampLimiter::ceiling);
        EXPECT_GE (grid.position (-reach), 1.0) << stem;
        EXPECT_LE (grid.position (reach), (double) (d.count - 2)) << stem;
        for (int i = 0; i < d.count; ++i)
        {
            ASSERT_NEAR (d.samples[(size_t) i], -d.samples[(size_t) (d.count - 1 - i)], 1e-6f) << i;
            ASSERT_LT (std::abs (d.samples[(size_t) i]), 1.0f) << i;
            if (i > 0)
            {
                ASSERT_GT (d.samples[(size_t) i], d.samples[(size_t) i - 1]) << i;
            }
        }
    }
}

// The treble booster's transistor: its table spans the chain's bias 1.5146
// plus or minus the 2 the input high-pass passes at full scale; it rises
// (never falls) from cut-off to saturation, the bias point is its operating
// point (0 out, the stage's gain there), and it saturates within its axis.
TEST (PedalCurveLibrary, TheTrebleBoostersTransistorCurve)
{
    Tube1TableData d;
    ASSERT_TRUE (d.loadFile (library, "HTBR1Output.dat"));
    EXPECT_NEAR (d.min, 1.5146f - 2.0f, 1e-6f);
    EXPECT_NEAR (d.max, 1.5146f + 2.0f, 1e-6f);
    CurveLookup::Grid1 grid;
    grid.set (d.min, d.max, d.count);
    const auto at = [&] (double x) { return CurveLookup::linear (d.samples.data(), grid.last, grid.position (x)); };
    for (int i = 1; i < d.count; ++i)
        ASSERT_GE (d.samples[(size_t) i], d.samples[(size_t) i - 1]) << i;
    EXPECT_LT (std::abs (at (1.5146)), 1e-4);
    const double slope = (at (1.5146 + 1e-3) - at (1.5146 - 1e-3)) / 2e-3;
    // Twice the degenerated stage's gain: 10 kOhm / (390 Ohm + 25.85 mV / 0.43 mA), about 22.
    EXPECT_GT (slope, 40.0) << "the stage's gain";
    EXPECT_LT (slope, 48.0);
    // Cut-off below, saturation above, both well inside the axis: the ends are flat.
    EXPECT_EQ (at (1.5146 - 1.5), at (1.5146 - 1.9));
    EXPECT_EQ (at (1.5146 + 1.5), at (1.5146 + 1.9));
    EXPECT_GT (at (1.5146 + 1.5), 1.5);
    EXPECT_LT (at (1.5146 - 1.5), -1.5);
}

} // namespace pedal_curve_library_test
