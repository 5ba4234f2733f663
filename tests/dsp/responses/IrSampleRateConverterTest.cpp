#include "dsp/responses/IrSampleRateConverter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{
std::vector<double> sine (double frequency, double rate, int n)
{
    std::vector<double> x ((size_t) n);
    for (int i = 0; i < n; ++i)
        x[(size_t) i] = std::sin (2.0 * M_PI * frequency * i / rate);
    return x;
}

// Least-squares fit of a sine of the given frequency over y[from .. to - 1]:
// its amplitude and the RMS of what the fit leaves.
struct Fit
{
    double amplitude;
    double residual;
};

Fit fitSine (const double* y, int from, int to, double frequency, double rate)
{
    double ss = 0, sc = 0, cc = 0, ys = 0, yc = 0;
    for (int i = from; i < to; ++i)
    {
        const double s = std::sin (2.0 * M_PI * frequency * i / rate), c = std::cos (2.0 * M_PI * frequency * i / rate);
        ss += s * s, sc += s * c, cc += c * c, ys += y[i] * s, yc += y[i] * c;
    }
    const double det = ss * cc - sc * sc;
    const double a = (ys * cc - yc * sc) / det, b = (yc * ss - ys * sc) / det;
    double r = 0;
    for (int i = from; i < to; ++i)
    {
        const double e = y[i] - a * std::sin (2.0 * M_PI * frequency * i / rate) - b * std::cos (2.0 * M_PI * frequency * i / rate);
        r += e * e;
    }
    return { std::hypot (a, b), std::sqrt (r / (to - from)) };
}
template <typename Converter>
std::vector<double> convert (std::vector<double> x, int from, int to)
{
    Converter converter (x.data(), (std::int64_t) x.size(), from, to);
    const double* out = converter.resample();
    return { out, out + converter.getNumSamples() };
}
} // namespace

TEST (IrSampleRateConverter, OutputLengthsInSinglePrecision)
{
    struct Case
    {
        int length, from, to;
        std::int64_t expected;
    };
    // The source's own length at the new rate, after the output positions
    // that lie within the first sample's reach behind it (the interpolation
    // reads three source samples ahead).
    const auto lead = [] (int from, int to) {
        int n = 0;
        while (from > 0 && to > 0 && (float) (n + 1) * ((float) from / (float) to) < 3.0f)
            ++n;
        return n;
    };
    for (const auto& c : { Case { 8192, 44100, 48000, 8916 }, Case { 8192, 48000, 44100, 7526 }, Case { 4096, 44100, 96000, 8916 },
                           Case { 10000, 44100, 48000, 10884 }, Case { 100, 0, 48000, 0 }, Case { 100, 48000, 0, 0 },
                           Case { 0, 48000, 96000, 0 } })
    {
        std::vector<double> source ((size_t) c.length, 0.0);
        const auto expected = c.expected + (c.length > 0 ? lead (c.from, c.to) : 0);
        IrSampleRateConverterD d (source.data(), c.length, c.from, c.to);
        IrSampleRateConverterD2 d2 (source.data(), c.length, c.from, c.to);
        EXPECT_EQ (d.getNumSamples(), expected) << c.from << " to " << c.to;
        EXPECT_EQ (d2.getNumSamples(), expected) << c.from << " to " << c.to;
        d.resample();
    }
}

// A response's first sample converts as the same sample further in does,
// whole, in both directions: the output around the later one is a copy of
// the output's start (the pre-filter's tail has died away 10 ms on).
TEST (IrSampleRateConverter, TheFirstSampleConvertsAsALaterOne)
{
    struct Case
    {
        int from, to;
    };
    for (const auto& c : { Case { 48000, 44100 }, Case { 48000, 88200 }, Case { 48000, 96000 }, Case { 48000, 176400 },
                           Case { 48000, 192000 }, Case { 96000, 44100 }, Case { 96000, 48000 }, Case { 44100, 48000 } })
        for (bool d2 : { false, true })
        {
            SCOPED_TRACE (std::to_string (c.from) + " to " + std::to_string (c.to) + (d2 ? " (D2)" : " (D)"));
            // 10 ms: whole samples at both rates.
            const int later = c.from / 100, laterOut = c.to / 100;
            std::vector<double> x ((size_t) (3 * later), 0.0);
            x[0] = 1.0;
            x[(size_t) later] = 1.0;
            const auto y = d2 ? convert<IrSampleRateConverterD2> (x, c.from, c.to) : convert<IrSampleRateConverterD> (x, c.from, c.to);
            ASSERT_GE ((int) y.size(), 2 * laterOut);
            double peak = 0.0;
            for (int j = 0; j < laterOut / 2; ++j)
                peak = std::max (peak, std::abs (y[(size_t) j]));
            ASSERT_GT (peak, 0.1);
            double worst = 0.0;
            for (int j = -laterOut / 2; j < laterOut / 2; ++j)
                worst = std::max (worst, std::abs (y[(size_t) (laterOut + j)] - (j < 0 ? 0.0 : y[(size_t) j])));
            // Positions in single precision: t differs by about 1e-5 10 ms on.
            EXPECT_LT (worst, 1.0e-3 * peak);
        }
}

TEST (IrSampleRateConverter, DesignByRatio)
{
    struct Case
    {
        int from, to, design;
    };
    for (const auto& c : { Case { 96000, 44100, 5 }, Case { 88200, 48000, 1 }, Case { 96000, 48000, 1 }, Case { 192000, 44100, 6 },
                           Case { 48000, 44100, 4 }, Case { 44100, 44100, 0 }, Case { 384000, 48000, 3 }, Case { 352800, 44100, 3 },
                           Case { 384000, 44100, 7 }, Case { 44100, 96000, 0 }, Case { 48000, 192000, 0 },
                           // Between the octaves: the next octave's design.
                           Case { 144000, 48000, 2 }, Case { 132300, 44100, 2 }, Case { 1000000, 44100, 3 } })
        EXPECT_EQ (IrSampleRateConverterD2::designFor (c.from, c.to), c.design) << c.from << " to " << c.to;
}

TEST (IrSampleRateConverter, DownwardFiltersTheSourceInPlaceUpwardLeavesIt)
{
    std::vector<double> impulse (8192, 0.0);
    impulse[0] = 1.0;
    auto down = impulse;
    IrSampleRateConverterD (down.data(), 8192, 48000, 44100).resample();
    EXPECT_LT (down[0], 1.0);
    EXPECT_NE (down[1], 0.0);

    auto up = impulse;
    IrSampleRateConverterD converter (up.data(), 8192, 44100, 48000);
    const double* out = converter.resample();
    EXPECT_EQ (up, impulse);
    // At t = 0 the output would be the source sample: the low-pass after it
    // spreads the impulse.
    EXPECT_LT (out[0], 1.0);
    EXPECT_NE (out[1], 0.0);
}

TEST (IrSampleRateConverter, ASineKeepsItsFrequencyAndLevel)
{
    struct Case
    {
        int from, to;
        bool d2;
    };
    for (const auto& c : { Case { 44100, 48000, false }, Case { 48000, 44100, false }, Case { 96000, 48000, true },
                           Case { 44100, 96000, true }, Case { 192000, 44100, true } })
    {
        SCOPED_TRACE (std::to_string (c.from) + " to " + std::to_string (c.to));
        const int n = c.from / 4;
        auto x = sine (1000.0, c.from, n);
        const auto y = c.d2 ? convert<IrSampleRateConverterD2> (x, c.from, c.to) : convert<IrSampleRateConverterD> (x, c.from, c.to);
        // Past the filter's start and before the source's end.
        const auto fit = fitSine (y.data(), (int) y.size() / 4, (int) y.size() * 3 / 4, 1000.0, c.to);
        EXPECT_NEAR (fit.amplitude, 1.0, 2.0e-3);
        EXPECT_LT (fit.residual, 1.0e-3);
    }
}
