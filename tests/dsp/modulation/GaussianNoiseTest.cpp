/*
 * Checks the noise source sample for sample against a second implementation written in the test,
 * then checks its statistics over a million draws. The sequence is deterministic and the same in
 * each new instance, so the statistical bounds give the same result on every run.
 */
#include "dsp/modulation/GaussianNoise.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

TEST (GaussianNoise, EveryInstanceGivesTheSameSequence)
{
    GaussianNoise first, second;
    for (int i = 0; i < 10000; ++i)
        ASSERT_EQ (first.getNoise(), second.getNoise()) << i;
}

// The same polar method on the generator computed with plain 64-bit modular
// products instead of the overflow-free decomposition.
TEST (GaussianNoise, MatchesThePolarMethodOnTheMinimalStandardGenerator)
{
    // The state is never 0, which the recurrence could not leave. From 1 the first product is
    // 48271, so the first uniform is 2 * 48270 / 2^31 - 1, about -0.999955.
    uint64_t state = 1;
    auto next = [&] {
        state = state * 48271 % 2147483647;
        return 2.0f * (float) (state - 1) * std::ldexp (1.0f, -31) - 1.0f;
    };
    std::vector<float> expected;
    while (expected.size() < 200000)
    {
        float a, b, s;
        do
        {
            a = next();
            b = next();
            s = a * a + b * b;
        } while (s > 1.0f || s == 0.0f);
        // The loop leaves s in (0, 1], so the logarithm is at most 0 and the root is real.
        const float f = std::sqrt (-2.0f * std::log (s) / s);
        // Both values of a pair are used, a before b; swapping them would break the exact
        // comparison.
        for (float g : { a * f, b * f })
            expected.push_back (std::fmin (1.0f, std::fmax (-1.0f, 0.5f * g)));
    }
    GaussianNoise noise;
    for (size_t i = 0; i < expected.size(); ++i)
        ASSERT_EQ (noise.getNoise(), expected[i]) << i;
}

// Deviation 0.5 clamped at +-1 (two deviations): 68.3 % within +-0.5, 2.28 %
// on each end.
TEST (GaussianNoise, IsANormalDistributionClampedToFullScale)
{
    GaussianNoise noise;
    const int n = 1000000;
    int withinOneDeviation = 0, atTop = 0, atBottom = 0;
    double sum = 0.0;
    for (int i = 0; i < n; ++i)
    {
        const float x = noise.getNoise();
        ASSERT_LE (std::abs (x), 1.0f);
        sum += (double) x;
        withinOneDeviation += std::abs (x) <= 0.5f ? 1 : 0;
        atTop += x == 1.0f ? 1 : 0;
        atBottom += x == -1.0f ? 1 : 0;
    }
    EXPECT_NEAR (sum / n, 0.0, 0.003);
    EXPECT_NEAR ((double) withinOneDeviation / n, 0.6827, 0.003);
    EXPECT_NEAR ((double) atTop / n, 0.02275, 0.001);
    EXPECT_NEAR ((double) atBottom / n, 0.02275, 0.001);
}
