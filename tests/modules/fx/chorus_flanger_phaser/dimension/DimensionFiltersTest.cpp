// The stage filters of the Dimension and Chorvane choruses against their
// printed polynomials through the exact bilinear relation.
#include "modules/fx/chorus_flanger_phaser/chorvane/ChorvaneFilters.h"
#include "modules/fx/chorus_flanger_phaser/dimension/DimensionFilters.h"
#include "support/dsp/FilterResponse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

namespace dimension_filters_test
{
using Poly = std::vector<double>;
using filter_response::bilinearImage;

// Half a second of impulse response: by then only the slowest pole (0.5 to
// 2 Hz) remains, its tail geometric, so the rest is summed in closed form.
template <class Filter>
std::complex<double> responseOf (double fs, double hz)
{
    Filter filter;
    filter.setSampleRate ((float) fs);
    filter.calc();
    const auto h = filter_response::impulse ([&filter] (double x) { filter.process (x); return x; }, (int) (0.5 * fs));
    const size_t n = h.size();
    // A fast stage has come to rest (exact zeros) by then: no tail.
    const double ratio = h[n - 2] != 0.0 ? h[n - 1] / h[n - 2] : 0.0;
    const auto zInverse = std::polar (1.0, -2.0 * M_PI * hz / fs);
    const auto tail = h[n - 1] * ratio * std::pow (zInverse, (double) n) / (1.0 - ratio * zInverse);
    return filter_response::at (h, hz, fs) + tail;
}

struct StageCase
{
    const char* name;
    std::complex<double> (*response) (double, double);
    Poly den, num;
};

TEST (DimensionFilters, EachStageIsItsPolynomialThroughTheBilinearRelation)
{
    // The polynomials as printed, written here independently of the designs.
    const Poly antiAliasingDen { 1.0, 0.10008029999999998, 1.1307026800000002e-06, 9.99004732e-12, 1.8612e-17 };
    const Poly antiAliasingNum { 0.0, 0.09999999999999999, 0.0, 0.0, 0.0 };
    const Poly reconstructionDen { 1.0, 0.0154405, 1.7324691999999996e-07, 1.5070470799999999e-12, 2.7843551999999997e-18 };
    const Poly reconstructionNum { 0.0, 0.01496, 0.0, 0.0, 0.0 };
    const StageCase stages[] {
        { "pre-emphasis", responseOf<DimensionPreEmphasisFilter>, { 47000.0, 6253.209, 0.293797 },
          { -33000.0, -3308.8406999999997, -0.8840699999999999 } },
        { "de-emphasis", responseOf<DimensionDeEmphasisFilter>, { 33000.0, 8.8407 }, { -47000.0, -2.209 } },
        { "cross", responseOf<DimensionCrossFilter>, { 267000.0, 85168.2452, 11.3706 },
          { 0.0, 21999.999999999996, 5.6232 } },
        { "anti-aliasing", responseOf<DimensionAntiAliasing>, antiAliasingDen, antiAliasingNum },
        { "reconstruction", responseOf<DimensionReconstructionFilter>, reconstructionDen, reconstructionNum },
        { "Chorvane anti-aliasing", responseOf<ChorvaneAntiAliasingFilter>, antiAliasingDen, antiAliasingNum },
        { "Chorvane reconstruction", responseOf<ChorvaneReconstructionFilter>, reconstructionDen, reconstructionNum },
    };
    for (double fs : { 44100.0, 48000.0, 96000.0 })
        for (const auto& stage : stages)
            for (double hz : { 2.0, 10.0, 100.0, 594.1, 1192.0, 3386.3, 12000.0, 20000.0 })
            {
                const auto expected = bilinearImage (stage.den, stage.num, hz, fs);
                const auto got = stage.response (fs, hz);
                EXPECT_LT (std::abs (got - expected) / std::abs (expected), 1e-9)
                    << stage.name << " at " << hz << " Hz, fs " << fs;
            }
}

} // namespace dimension_filters_test
