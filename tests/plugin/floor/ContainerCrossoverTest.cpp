/*
 * Checks the crossover that divides a container's signal between its two lines: first the mapping
 * from a 0..1 value to hertz, then the spectrum of each output. The second test sets the rate and
 * the frequency, calls calc, and only then splits an impulse.
 */
#include "plugin/floor/ContainerCrossover.h"

#include "support/dsp/FilterResponse.h"

#include <gtest/gtest.h>

#include <complex>
#include <vector>

namespace container_crossover_test
{
TEST (ContainerCrossover, FrequencyLawIsClampedToItsRange)
{
    ContainerCrossover crossover;
    for (auto [value, hz] : { std::pair { 0.0f, 80.0f }, { 0.5f, 872.0f }, { 1.0f, 8000.0f }, { -1.0f, 80.0f },
                              { 2.0f, 8000.0f } })
    {
        crossover.setFrequency (value);
        EXPECT_NEAR (crossover.getFrequency(), hz, 0.01f) << value;
    }
}

// Line 1 keeps the highs and line 2 the lows, each half (-6 dB) at the
// frequency, as a fourth-order split is: 1 / (1 + (f / fc)^4) for the lows.
TEST (ContainerCrossover, LineOneKeepsTheHighsAndLineTwoTheLows)
{
    constexpr double rate = 48000.0, fc = 872.0;
    constexpr int n = 8192;
    ContainerCrossover crossover;
    crossover.setSampleRate ((float) rate);
    crossover.setFrequency (0.5f);
    crossover.calc();

    std::vector<float> left1 (n, 0.0f), right1 (n, 0.0f), left2 (n, 0.0f), right2 (n, 0.0f);
    // The split works in place, so each line's pair of buffers needs its own copy of the same
    // impulse.
    left1[0] = right1[0] = left2[0] = right2[0] = 1.0f;
    crossover.split (left1.data(), right1.data(), left2.data(), right2.data(), n);
    EXPECT_EQ (left1, right1);
    EXPECT_EQ (left2, right2);

    const std::vector<double> highs (left1.begin(), left1.end()), lows (left2.begin(), left2.end());
    const auto magnitude = [] (const std::vector<double>& h, double hz) { return std::abs (filter_response::at (h, hz, rate)); };
    for (double hz : { fc / 8.0, fc, fc * 8.0 })
    {
        // At fc / 8 the ratio is 1 / 4096, so the lows stay near 1 and the highs near 0; at fc
        // both are 0.5, and at 8 fc the two swap.
        const double ratio4 = std::pow (hz / fc, 4.0);
        EXPECT_NEAR (magnitude (lows, hz), 1.0 / (1.0 + ratio4), 2e-3) << hz;
        EXPECT_NEAR (magnitude (highs, hz), ratio4 / (1.0 + ratio4), 2e-3) << hz;
    }
}
} // namespace container_crossover_test
