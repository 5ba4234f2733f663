// The steps from a microphone recording to the host-rate response, against
// numbers derived from their definitions.
#include "dsp/filters/ChebyFilter.h"
#include "modules/cabinet/CabinetImpulse.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

// This directory's tests compile as one unit: names of its own.
namespace cabinet_impulse_test {

namespace
{
// The number of samples in a response, for input and output alike, whatever the host rate.
constexpr int n = CabinetImpulse::length;

// Interpolation over four points is exact for polynomials up to the third degree, so a cubic has
// to come back with no more than rounding error.
double cubic (double x)
{
    return 0.5 - 1.25 * x + 0.375 * x * x - 0.0625 * x * x * x;
}

// r L(i r) written out from its definition: four samples from floor(p) on.
std::vector<double> referenceResample (const std::vector<double>& in, double r)
{
    // Samples past the end of the file count as silence. Positions are never negative here, so
    // there is no lower check.
    auto at = [&in] (long k) { return k < n ? in[(size_t) k] : 0.0; };
    std::vector<double> out ((size_t) n, 0.0);
    for (int i = 0; i < n; ++i)
    {
        const double p = i * r;
        const long a = (long) std::floor (p);
        const double x = p - (double) a;
        // The weights belong to the samples at 0, 1, 2 and 3, with x from 0 up to but not
        // including 1. At x = 0, w0 is 6 / 6 = 1 and the others are 0, so a whole position returns
        // the sample itself.
        const double w0 = -(x - 1) * (x - 2) * (x - 3) / 6, w1 = x * (x - 2) * (x - 3) / 2;
        const double w2 = -x * (x - 1) * (x - 3) / 2, w3 = x * (x - 1) * (x - 2) / 6;
        // The factor r keeps the overall gain: at r = 0.5 there are twice as many output samples,
        // each weighing half.
        out[(size_t) i] = r * (w0 * at (a) + w1 * at (a + 1) + w2 * at (a + 2) + w3 * at (a + 3));
    }
    return out;
}

std::vector<double> lowPassed (std::vector<double> signal, float hostRate)
{
    // A new filter for each call, so no state from an earlier signal leaks in. The coefficients
    // are calculated after both settings and before the first sample.
    ChebyFilter filter;
    filter.setSampleRate (hostRate);
    filter.setTipe (1.0f);
    filter.calc();
    for (auto& x : signal)
        filter.process (x);
    return signal;
}

std::vector<double> noise (unsigned seed)
{
    std::vector<double> v ((size_t) n);
    for (auto& x : v)
    {
        // Unsigned overflow wraps, which this generator relies on. Dropping the low 8 bits leaves
        // 24, and dividing by 2 to the 24th gives 0 up to 1, shifted to lie around zero. The same
        // seed repeats the same noise.
        seed = seed * 1664525u + 1013904223u;
        x = (double) (seed >> 8) / 16777216.0 - 0.5;
    }
    return v;
}
} // namespace

TEST (CabinetImpulse, LagrangeWeightsReproduceACubic)
{
    for (double x : { 0.0, 0.1, 0.5, 0.77, 1.0 })
        EXPECT_NEAR (CabinetImpulse::lagrange (cubic (0), cubic (1), cubic (2), cubic (3), x), cubic (x), 1e-12) << x;
}

TEST (CabinetImpulse, WholeMillisecondDelaysShiftByWholeSamples)
{
    const auto m = noise (3);
    std::vector<double> out ((size_t) n);
    // At 96 samples per millisecond, 0.5 ms is 48 samples. A negative delay counts as none.
    for (auto [delay, zeros] : { std::pair { 0.0f, 0 }, { 0.5f, 48 }, { 1.0f, 96 }, { -1.0f, 0 } })
    {
        CabinetImpulse::delayResponse (m.data(), delay, out.data());
        for (int i = 0; i < zeros; ++i)
            ASSERT_EQ (out[(size_t) i], 0.0) << delay << " at " << i;
        // Exact equality is right here: a whole shift only copies samples.
        for (int i = zeros; i < n; ++i)
            ASSERT_EQ (out[(size_t) i], m[(size_t) (i - zeros)]) << delay << " at " << i;
    }
}

TEST (CabinetImpulse, AFractionalDelayInterpolatesBetweenSamples)
{
    // A cubic in the sample index comes back exactly at n - D inside the response.
    std::vector<double> m ((size_t) n);
    // Dividing the index by 1000 keeps the cubic's values small enough for the tight tolerance.
    for (int j = 0; j < n; ++j)
        m[(size_t) j] = cubic (j / 1000.0);
    std::vector<double> out ((size_t) n);
    const float delay = 0.3f;
    // Multiplied as float and widened afterwards, about 28.8 samples.
    const double d = (double) (delay * 96.0f);
    CabinetImpulse::delayResponse (m.data(), delay, out.data());
    for (int i = 0; i < 28; ++i)
        EXPECT_EQ (out[(size_t) i], 0.0);
    // From 30 on, all four points lie inside the response: 30 - 28.8 = 1.2. Every 97th sample is
    // enough for a smooth curve.
    for (int i = 30; i < n - 3; i += 97)
        EXPECT_NEAR (out[(size_t) i], cubic ((i - d) / 1000.0), 1e-9) << i;
}

TEST (CabinetImpulse, AtAndAroundTheFileRateTheResponseIsUnchanged)
{
    for (float rate : { 92100.0f, 96000.0f, 120000.0f, 136200.0f })
    {
        auto in = noise (5);
        // toHostRate takes a writable input, so the comparison uses a copy made beforehand.
        const auto copy = in;
        std::vector<double> out ((size_t) n);
        CabinetImpulse::toHostRate (in.data(), rate, out.data());
        EXPECT_EQ (out, copy) << rate;
    }
}

TEST (CabinetImpulse, LowerRatesFilterThenResample)
{
    for (float rate : { 8000.0f, 44100.0f, 48000.0f, 88200.0f })
    {
        const auto in = noise (7);
        auto work = in;
        std::vector<double> out ((size_t) n);
        CabinetImpulse::toHostRate (work.data(), rate, out.data());
        // Here r is above 1, about 2.18 at 44100. The filter has to come first, because content
        // above the new half rate would fold back once samples are skipped.
        const auto expected = referenceResample (lowPassed (in, rate), (double) (96000.0f / rate));
        for (int i = 0; i < n; ++i)
            ASSERT_NEAR (out[(size_t) i], expected[(size_t) i], 1e-12) << rate << " at " << i;
    }
}

TEST (CabinetImpulse, HigherRatesResampleThenFilter)
{
    for (float rate : { 176400.0f, 192000.0f })
    {
        const auto in = noise (9);
        auto work = in;
        std::vector<double> out ((size_t) n);
        CabinetImpulse::toHostRate (work.data(), rate, out.data());
        // Here r is below 1, 0.5 at 192000. Nothing can fold, so the filter runs last, at the host
        // rate, on the interpolated signal.
        const auto expected = lowPassed (referenceResample (in, (double) (96000.0f / rate)), rate);
        for (int i = 0; i < n; ++i)
            ASSERT_NEAR (out[(size_t) i], expected[(size_t) i], 1e-12) << rate << " at " << i;
    }
}

TEST (CabinetImpulse, At44100OnlyTheSamplesInsideTheFileCanSound)
{
    std::vector<double> in ((size_t) n, 1.0);
    std::vector<double> out ((size_t) n);
    CabinetImpulse::toHostRate (in.data(), 44100.0f, out.data());
    // Output 3763 reads from file position 3763 * 96000 / 44100 = 8191.56, still inside the file;
    // 3764 reads from 8193.74, past its end.
    EXPECT_NE (out[3763], 0.0);
    for (int i = 3764; i < n; ++i)
        ASSERT_EQ (out[(size_t) i], 0.0) << i;
}

TEST (CabinetImpulse, At192000TheResponseCoversHalfTheFile)
{
    // r = 0.5: host sample 2k is file sample k.
    std::vector<double> late ((size_t) n, 0.0), early ((size_t) n, 0.0), out ((size_t) n);
    // File sample 4100 would land on host sample 8200, beyond the end of the output.
    late[4100] = 1.0;
    CabinetImpulse::toHostRate (late.data(), 192000.0f, out.data());
    for (double v : out)
        ASSERT_EQ (v, 0.0);
    early[4000] = 1.0;
    CabinetImpulse::toHostRate (early.data(), 192000.0f, out.data());
    // File sample 4000 lands on host sample 8000. The interpolation looks up to three file samples
    // ahead, so the pulse can begin to show from about 7994 on, and the outputs before 7990 must
    // be exactly zero.
    for (int i = 0; i < 7990; ++i)
        ASSERT_EQ (out[(size_t) i], 0.0) << i;
    double peak = 0.0;
    for (int i = 7990; i < n; ++i)
        peak = std::max (peak, std::abs (out[(size_t) i]));
    EXPECT_GT (peak, 0.05);
}

TEST (CabinetImpulse, BlendingWeighsTheTwoNeighbouringPositions)
{
    // Response k is k + 1 everywhere: the blend is a weighted sum of indexes.
    std::vector<std::vector<float>> responses;
    for (int k = 0; k < 6; ++k)
        responses.emplace_back ((size_t) n, (float) (k + 1));
    const float* group[6];
    for (int k = 0; k < 6; ++k)
        group[k] = responses[(size_t) k].data();

    // Each expected value blends along the axis first, then by distance. For axis 0.75 and
    // distance 0.25, near gives 2.5 and far 5.5, and 0.75 * 2.5 + 0.25 * 5.5 = 3.25.
    struct Case
    {
        float axis, distance;
        double expected;
    };
    // near 1, 2, 3 and far 4, 5, 6 at axis 0, 0.5, 1
    const Case cases[] = { { 0.0f, 0.0f, 1.0 },  { 0.5f, 0.0f, 2.0 },   { 1.0f, 0.0f, 3.0 },   { 0.0f, 1.0f, 4.0 },
                           { 0.5f, 1.0f, 5.0 },  { 1.0f, 1.0f, 6.0 },   { 0.25f, 0.0f, 1.5 },  { 0.75f, 0.0f, 2.5 },
                           { 0.25f, 0.5f, 3.0 }, { 0.75f, 0.25f, 3.25 } };
    std::vector<double> m ((size_t) n);
    for (const auto& c : cases)
    {
        CabinetImpulse::mixPositions (group, c.axis, c.distance, false, m.data());
        // The responses are constant, so one sample stands for the whole blend. The flag set to
        // true in the second call flips only the sign.
        EXPECT_NEAR (m[17], c.expected, 1e-6) << c.axis << ", " << c.distance;
        CabinetImpulse::mixPositions (group, c.axis, c.distance, true, m.data());
        EXPECT_NEAR (m[17], -c.expected, 1e-6) << c.axis << ", " << c.distance;
    }
}

} // namespace cabinet_impulse_test
