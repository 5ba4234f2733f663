#include "dsp/nonlinear/OpampLimiter.h"
#include "dsp/tables/CurveLookup.h"
#include "dsp/tables/CurveTableFiles.h"
#include "dsp/tables/CurveTableFormat.h"
#include "dsp/tables/Tube1TableReader.h"

#include <gtest/gtest.h>

#include <algorithm>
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
const std::vector<std::string> fedBackCurves { "PDRD1", "BFZD1", "MDRD1", "TFZD1", "HDSD1", "LDSD1", "MODD1", "BODD1",
                                               "VFZD1", "SFZD1" };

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

// The table distortions', the Blues Overdrive's, the Blimpo Fuzz's and the
// Luna Crumb Fuzz's static curves: odd, rising, a clipper's output (below its
// diodes' swing: one or two in series), and the limiter's whole reach (times
// the gain of the filter in front, the Luna Crumb's clipping stages' up to
// 30) inside the samples the cubic reader interpolates (1 .. n - 2; it holds
// its ends beyond them).
TEST (PedalCurveLibrary, StaticClipperCurves)
{
    struct Curve
    {
        const char* stem;
        float swing;
        float gainInFront = 1.0f;
    };
    for (const auto& [stem, swing, gainInFront] : { Curve { "CDSD1", 1.0f }, Curve { "BDRD1", 1.0f }, Curve { "MDSD1", 1.5f },
                                                    Curve { "PDSD1", 1.0f }, Curve { "YFZD1", 1.0f },
                                                    Curve { "FLCD1", 1.0f, 30.0f } })
    {
        Tube1TableData d;
        ASSERT_TRUE (d.load (library, stem)) << stem;
        CurveLookup::Grid1 grid;
        grid.set (d.min, d.max, d.count);
        const float reach = gainInFront * (float) OpampLimiter::limit (OpampLimiter::ceiling);
        EXPECT_GE (grid.position (-reach), 1.0) << stem;
        EXPECT_LE (grid.position (reach), (double) (d.count - 2)) << stem;
        for (int i = 0; i < d.count; ++i)
        {
            ASSERT_NEAR (d.samples[(size_t) i], -d.samples[(size_t) (d.count - 1 - i)], 1e-6f) << i;
            ASSERT_LT (std::abs (d.samples[(size_t) i]), swing) << stem << " " << i;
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

// The bass distortion's diodes behind the post-gain amplifier: odd, rising,
// about unity for small swings, and flat well inside the axis (the amplifier's
// rails), so the cubic reader's held ends are the curve's own.
TEST (PedalCurveLibrary, TheBassDistortionsDiodeCurve)
{
    Tube1TableData d;
    ASSERT_TRUE (d.load (library, "CXDD1"));
    CurveLookup::Grid1 grid;
    grid.set (d.min, d.max, d.count);
    const auto at = [&] (double x) { return CurveLookup::cubic (d.samples.data(), grid.points, grid.position (x)); };
    for (int i = 0; i < d.count; ++i)
    {
        ASSERT_NEAR (d.samples[(size_t) i], -d.samples[(size_t) (d.count - 1 - i)], 1e-6f) << i;
        if (i > 0)
        {
            ASSERT_GE (d.samples[(size_t) i], d.samples[(size_t) i - 1]) << i;
        }
    }
    EXPECT_NEAR ((double) (at (1e-3) - at (-1e-3)) / 2e-3, 1.0, 0.05) << "small swings pass";
    EXPECT_GT (at (4.0), 0.4);
    EXPECT_LT (at (64.0), 0.8);
    EXPECT_NEAR (at (0.75 * (double) d.max), at (1e3), 1e-6) << "flat before the axis ends";
}

// The bass distortion's transistor: the axis is the chain's 4.7 bias plus
// the coupling network's largest swing (twice the diodes' peak through its
// 0.2033); 0 out at the bias, rising, the stage's gain there.
TEST (PedalCurveLibrary, TheBassDistortionsTransistorCurve)
{
    Tube1TableData diode, d;
    ASSERT_TRUE (diode.load (library, "CXDD1"));
    ASSERT_TRUE (d.load (library, "CXDT1"));
    const float diodePeak = *std::max_element (diode.samples.begin(), diode.samples.end());
    const double swing = 2.0 * 0.0022 / 0.010824 * (double) diodePeak;
    EXPECT_LT (d.min, 4.7 - swing);
    EXPECT_GT (d.max, 4.7 + swing);
    EXPECT_LT (d.max - d.min, 8.0 * swing) << "not so wide that the grid is coarse";
    CurveLookup::Grid1 grid;
    grid.set (d.min, d.max, d.count);
    const auto at = [&] (double x) { return CurveLookup::linear (d.samples.data(), grid.last, grid.position (x)); };
    for (int i = 1; i < d.count; ++i)
        ASSERT_GE (d.samples[(size_t) i], d.samples[(size_t) i - 1]) << i;
    EXPECT_LT (std::abs (at (4.7)), 1e-3);
    const double slope = (at (4.7 + 1e-3) - at (4.7 - 1e-3)) / 2e-3;
    // 24 times the degenerated stage's gain, 2.4 kOhm / (2.2 kOhm + re): about 26.
    EXPECT_GT (slope, 23.0);
    EXPECT_LT (slope, 28.0);
}

// The Blues Yowlen Overdrive's curves under their own names: odd and rising,
// exactly 0 at a sample at 0 (its type 5 couples its output directly), with
// their gain through 0 and within their ceilings; the op-amps flat on their
// 4 V rails at the ends of their axes (which hold beyond), the clipping stage
// (a gain of 10, soft) over twice those rails.
TEST (PedalCurveLibrary, TheBluesYowlenCurves)
{
    struct Row
    {
        const char* file;
        double slope;
        float ceiling, reach;
    };
    for (const auto& row : { Row { "BYLOPAMP1.dat", 1.0, 4.0f, 64.0f }, Row { "BYLOPAMP2.dat", 1.0, 4.0f, 64.0f },
                             Row { "BYL1MIN_VO.dat", 10.0, 3.5f, 8.0f } })
    {
        SCOPED_TRACE (row.file);
        Tube1TableData d;
        ASSERT_TRUE (d.loadFile (library, row.file));
        NL1TableReader5th reader;
        reader.setTable (d.samples.data(), d.count, d.min, d.max);
        const auto at = [&reader] (double x) {
            reader.process (x);
            return x;
        };
        EXPECT_EQ (at (0.0), 0.0);
        EXPECT_LE (d.min, -row.reach);
        EXPECT_GE (d.max, row.reach);
        EXPECT_NEAR (at (1.0e-3) / 1.0e-3, row.slope, 1e-3 * row.slope) << "the gain through 0";
        EXPECT_NEAR (at (0.5 * (double) row.ceiling / (double) row.slope), 0.5 * (double) row.ceiling, 0.1 * (double) row.ceiling) << "soft: still rising well";
        EXPECT_NEAR (d.samples.back(), row.ceiling, 2.0e-5f * row.ceiling) << "its ceiling at the axis' end";
        for (int i = 0; i < d.count; ++i)
        {
            ASSERT_NEAR (d.samples[(size_t) i], -d.samples[(size_t) (d.count - 1 - i)], 1e-6f) << i;
            ASSERT_LE (std::abs (d.samples[(size_t) i]), row.ceiling) << i;
            if (i > 0)
            {
                ASSERT_GE (d.samples[(size_t) i], d.samples[(size_t) i - 1]) << i;
            }
        }
    }
}

} // namespace pedal_curve_library_test
