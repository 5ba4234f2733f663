/*
 * Runs doubles through BitReducer in place and compares them with std::tanh rounded to a grid
 * whose step is 2^(1 - bits). The depth tests rely on the order of calls: setBitDepth alone leaves
 * process unchanged until calc runs. The last test demands exact equality with the library tanh,
 * where the earlier ones mostly allow a rounding margin.
 */
#include "dsp/nonlinear/BitReducer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

namespace
{
// Outputs for inputs swept over -4..4.
std::set<double> levelsOf (BitReducer& reducer)
{
    std::set<double> levels;
    for (int i = -40000; i <= 40000; ++i)
    {
        double x = i * 1e-4;
        reducer.process (x);
        levels.insert (x);
    }
    return levels;
}
} // namespace

TEST (BitReducer, QuantisesTheSoftClippedInputToTheBitDepth)
{
    for (int bits : { 1, 2, 4, 8, 12 })
    {
        SCOPED_TRACE (bits);
        BitReducer reducer;
        reducer.setBitDepth (bits);
        reducer.calc();
        const double step = std::ldexp (1.0, 1 - bits);
        for (int i = -4000; i <= 4000; ++i)
        {
            double x = i * 1e-3;
            reducer.process (x);
            ASSERT_LE (std::abs (x - std::tanh (i * 1e-3)), 0.5 * step + 1e-15) << i;
            // Exact comparison works because a multiple of a power-of-two step has no rounding
            // error in a double.
            ASSERT_EQ (std::fmod (x, step), 0.0) << i;
            ASSERT_LE (std::abs (x), 1.0);
        }
        // Both ends count, so 2 bits allow -1, -0.5, 0, 0.5 and 1, which is 2^2 + 1. At 12 bits
        // the sweep stops short of the ends, as tanh(4) * 2048 is about 2046.6, hence an upper
        // bound.
        EXPECT_LE (levelsOf (reducer).size(), (size_t) (1 << bits) + 1);
    }

    BitReducer oneBit;
    oneBit.setBitDepth (1);
    oneBit.calc();
    EXPECT_EQ (levelsOf (oneBit), (std::set<double> { -1.0, 0.0, 1.0 }));

    BitReducer twelve;
    twelve.setBitDepth (12);
    twelve.calc();
    double left = 0.5, right = -0.5;
    twelve.process (left, right);
    EXPECT_EQ (left, std::round (std::tanh (0.5) * 2048.0) / 2048.0);
    EXPECT_EQ (right, -left);
}

TEST (BitReducer, DepthTakesEffectAtCalcAndResetReturnsTo24Bits)
{
    BitReducer reducer;
    reducer.setBitDepth (3);
    double x = 0.3;
    reducer.process (x);
    EXPECT_NEAR (x, std::tanh (0.3), std::ldexp (1.0, -24));
    EXPECT_EQ (std::fmod (x, std::ldexp (1.0, -23)), 0.0);

    reducer.calc();
    x = 0.3;
    reducer.process (x);
    // At 3 bits the step is 0.25: tanh(0.3) is about 0.2913, or 1.17 steps, which rounds to one.
    EXPECT_EQ (x, 0.25);

    reducer.resetCoeffs();
    x = 0.3;
    reducer.process (x);
    EXPECT_NEAR (x, std::tanh (0.3), std::ldexp (1.0, -24));
}

TEST (BitReducer, DepthsOutsideOneTo32AreTakenAsTheNearestEnd)
{
    for (int bits : { 0, -7, 33, 5000 })
    {
        SCOPED_TRACE (bits);
        BitReducer reducer;
        reducer.setBitDepth (bits);
        reducer.calc();
        for (double in : { -1e9, -0.4, 0.0, 0.4, 1e9 })
        {
            double x = in;
            reducer.process (x);
            ASSERT_TRUE (std::isfinite (x));
            ASSERT_LE (std::abs (x), 1.0);
            // Depths below 1 act as 1 bit, a step of 1. Those above 32 act as 32 bits, where half
            // a step is about 2.3e-10, inside the tolerance.
            if (bits < 1)
                ASSERT_EQ (x, std::round (std::tanh (in)));
            else
                ASSERT_NEAR (x, std::tanh (in), 1e-9);
        }
    }
}

TEST (BitReducer, PicksTheStepOfTheLibraryTanhAlsoBesideHalfSteps)
{
    // The inputs whose tanh lies on a half step, and their neighbours a few
    // ulps away, are where a cheaper tanh could round to the other step.
    for (int bits : { 1, 12, 24, 32 })
    {
        SCOPED_TRACE (bits);
        BitReducer reducer;
        reducer.setBitDepth (bits);
        reducer.calc();
        const double scale = std::ldexp (1.0, bits - 1);
        const auto expected = [scale] (double x) { return std::round (std::tanh (x) * scale) / scale; };
        std::vector<double> inputs { 0.0, -0.0, 1e-300, 20.0, -20.0, 1e300, INFINITY, -INFINITY };
        for (int k = 0; k < 4000; ++k)
        {
            // The cap keeps atanh finite: at 1 bit, k = 1 would already ask for 1.5.
            const double half = std::min ((k + 0.5) / scale, 1.0 - 1e-12) * (k % 2 == 0 ? 1.0 : -1.0);
            double x = std::atanh (half);
            for (int ulp = 0; ulp < 4; ++ulp)
                x = std::nextafter (x, 0.0);
            // Stepping towards 2x moves away from zero for either sign, so the eight inputs run
            // from four ulps inside the computed atanh to three outside.
            for (int ulp = 0; ulp < 8; ++ulp, x = std::nextafter (x, 2.0 * x))
                inputs.push_back (x);
        }
        for (int i = -30000; i <= 30000; ++i)
            inputs.push_back (i * 3.3e-4);
        for (double in : inputs)
        {
            double x = in;
            reducer.process (x);
            ASSERT_EQ (x, expected (in)) << in;
            // Equality treats -0.0 and 0.0 as the same, so the sign needs its own check.
            ASSERT_EQ (std::signbit (x), std::signbit (expected (in))) << in;
        }
        double nan = NAN;
        reducer.process (nan);
        EXPECT_TRUE (std::isnan (nan));
    }
}
