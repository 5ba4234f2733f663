// The Ensemble chorus's stage filters against their printed polynomials
// through the exact bilinear relation, and the line's transfer curve at rest.
#include "modules/fx/chorus_flanger_phaser/ensemble/EnsembleFilters.h"
#include "dsp/nonlinear/BBDNonLinear.h"
#include "support/dsp/FilterResponse.h"

#include <gtest/gtest.h>

#include <complex>
#include <vector>

namespace
{
using Poly = std::vector<double>;
using filter_response::bilinearImage;

// Each call builds its own filter, so the response starts from rest and no stage inherits
// another's history. The rate is set before calc() so that the coefficients belong to fs.
// process() works in place, which is why the lambda hands back x.
template <class Filter>
std::vector<double> impulseOf (double fs, int n)
{
    Filter filter;
    filter.setSampleRate ((float) fs);
    filter.calc();
    return filter_response::impulse ([&filter] (double x) { filter.process (x); return x; }, n);
}

struct StageCase
{
    const char* name;
    std::vector<double> (*impulse) (double, int);
    // Coefficients in ascending powers of s, constant first: { 47000.0, 3.196 } is 47000 + 3.196
    // s. The shorter polynomial is padded with zeros to the other's length.
    Poly den, num;
};
} // namespace

TEST (EnsembleFilters, EachStageIsItsPolynomialThroughTheBilinearRelation)
{
    // The polynomials as printed, written here independently of the designs.
    const StageCase stages[] {
        { "pre-emphasis", impulseOf<EnsemblePreEmphasisFilter>, { 47000.0, 3.196 }, { -47000.0, -18.2172 } },
        { "de-emphasis", impulseOf<EnsembleDeEmphasisFilter>, { 47000.0, 18.2172 }, { -47000.0, -3.196 } },
        { "anti-aliasing", impulseOf<EnsembleAntiAliasingFilter>,
          { 1.0, 0.0037240999999999997, 1.6346700000000007e-07, 3.7072002e-12, 4.197006e-17 }, { 0.0, 0.0033, 0.0, 0.0, 0.0 } },
        { "reconstruction", impulseOf<EnsembleReconstructionFilter>,
          { 1.0, 0.012181199999999998, 5.369547999999998e-07, 1.22045088e-11, 1.3850119800000002e-16 },
          { 0.0, 0.010889999999999999, 0.0, 0.0, 0.0 } },
    };
    for (double fs : { 44100.0, 48000.0, 96000.0 })
        for (const auto& stage : stages)
        {
            // Two seconds: the slowest pole (13.5 Hz) has decayed far below 1e-9.
            const auto h = stage.impulse (fs, (int) (2.0 * fs));
            // The highest frequency stays below 22050 Hz, the Nyquist limit of the lowest rate.
            for (double hz : { 5.0, 20.0, 44.0, 410.6, 1000.0, 2340.5, 7160.0, 10000.0, 20000.0 })
            {
                const auto expected = bilinearImage (stage.den, stage.num, hz, fs);
                const auto got = filter_response::at (h, hz, fs);
                // The complex difference makes a wrong sign or phase fail as well as a wrong
                // level. It is taken relative to the expected value because the band-passes are
                // tiny near 20 kHz, where an absolute bound would hide errors.
                EXPECT_LT (std::abs (got - expected) / std::abs (expected), 1e-9)
                    << stage.name << " at " << hz << " Hz, fs " << fs;
            }
        }
}

TEST (EnsembleFilters, PreEmphasisIsMinusOneAtDcRisingTowardsMinusFivePointSeven)
{
    // The pole at 47000 / 3.196 = 14706 rad/s decays in about 3 samples, so 4096 hold the whole
    // response.
    const auto h = impulseOf<EnsemblePreEmphasisFilter> (48000.0, 4096);
    double dc = 0.0;
    for (double v : h)
        dc += v;
    // The sum of an impulse response is its gain at DC, where s = 0 leaves -47000 / 47000 = -1.
    EXPECT_NEAR (dc, -1.0, 1e-12);
    // Towards Nyquist the image tends to the analogue high-frequency gain.
    EXPECT_NEAR (std::abs (filter_response::at (h, 23999.0, 48000.0)), 18.2172 / 3.196, 0.01);
    EXPECT_NEAR (18.2172 / 3.196, 5.70, 0.005);
}

// Each filter's numerator is the other's denominator negated, so the product is 1 at any rate.
// Both start from rest, so this holds from the first sample without settling.
TEST (EnsembleFilters, PreAndDeEmphasisInSeriesGiveOne)
{
    for (float fs : { 44100.0f, 96000.0f })
    {
        EnsemblePreEmphasisFilter pre;
        EnsembleDeEmphasisFilter de;
        pre.setSampleRate (fs);
        de.setSampleRate (fs);
        pre.calc();
        de.calc();
        for (int i = 0; i < 2000; ++i)
        {
            double x = std::sin (0.37 * i) + (i % 17 == 0 ? 0.5 : 0.0);
            const double in = x;
            pre.process (x);
            de.process (x);
            ASSERT_NEAR (x, in, 1e-12) << i;
        }
    }
}

TEST (EnsembleFilters, TheLinesCurveGivesExactlyZeroForZero)
{
    // Compared exactly, since even a tiny offset here would put DC on a silent line.
    EXPECT_EQ (BBDNonLinearBiased::curve (0.0), 0.0);
    double l = 0.0, r = 0.0;
    BBDNonLinearBiased().process (l, r);
    EXPECT_EQ (l, 0.0);
    EXPECT_EQ (r, 0.0);
}
