#include "dsp/nonlinear/OpampLimiter.h"
#include "dsp/nonlinear/OpampLimiter12V.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
double limited (double x)
{
    OpampLimiter limiter;
    limiter.process (x);
    return x;
}

// Output level in dB for an input level in dB, unrounded.
double outputLevel (double inputLevel)
{
    const double a = std::pow (10.0, inputLevel / 20.0);
    return 20.0 * std::log10 (a * OpampLimiter::gainFor (a));
}
} // namespace

TEST (OpampLimiter, CheckTable)
{
    struct Case
    {
        double in, out;
    };
    for (const auto& c : { Case { 0.0, 0.0 }, Case { 1.0, 1.0 }, Case { -4.4, -4.337132453918457 },
                           Case { 4.153867856, 4.153867721557617 }, Case { 4.2, 4.197775363922119 },
                           Case { 4.4, 4.337132453918457 }, Case { 4.5, 4.376531600952148 },
                           Case { 4.660716391, 4.400000095367432 }, Case { 5.0, 4.400000095367432 },
                           Case { 100.0, 4.400000095367432 }, Case { -10.0, -4.400000095367432 } })
        EXPECT_EQ (limited (c.in), c.out) << c.in;

    // A loud channel does not pull the other one down.
    OpampLimiter limiter;
    double left = 5.0, right = 0.5;
    limiter.process (left, right);
    EXPECT_EQ (left, 4.400000095367432);
    EXPECT_EQ (right, 0.5);
}

// The knee bends the level by (L - c)^2 / 2 dB: level and slope meet the
// straight line below it and the ceiling above it.
TEST (OpampLimiter, LevelAndSlopeAreContinuousAtBothKnees)
{
    const double start = OpampLimiter::kneeLevel, end = OpampLimiter::kneeLevel + 1.0;
    const double h = 1e-6;
    for (double knee : { start, end })
    {
        EXPECT_NEAR (outputLevel (knee - h), outputLevel (knee + h), 3e-6) << knee;
        const double below = (outputLevel (knee - h) - outputLevel (knee - 2 * h)) / h;
        const double above = (outputLevel (knee + 2 * h) - outputLevel (knee + h)) / h;
        EXPECT_NEAR (below, above, 1e-5) << knee;
    }
    EXPECT_NEAR ((outputLevel (start + 1e-6) - outputLevel (start)) / 1e-6, 1.0, 1e-5);
    EXPECT_NEAR ((outputLevel (end) - outputLevel (end - 1e-6)) / 1e-6, 0.0, 1e-5);
    EXPECT_NEAR (outputLevel (end), 20.0 * std::log10 (4.4), 1e-7);
}

// The 12 V rail's law, its step at the end of the soft region included.
TEST (OpampLimiter12V, CheckTable)
{
    struct Case
    {
        double in, out, tolerance;
    };
    for (const auto& c : { Case { 12.0, 11.828542709350586, 0.0 }, Case { 12.711044, 12.0, 0.0 },
                           Case { 13.46422, 11.8285437, 1e-6 }, Case { 13.464222, 12.0, 0.0 }, Case { 20.0, 12.0, 0.0 },
                           Case { -20.0, -12.0, 0.0 }, Case { 11.328731, (double) 11.328731f, 0.0 },
                           Case { -3.3, (double) -3.3f, 0.0 }, Case { 0.1, (double) 0.1f, 0.0 }, Case { 0.0, 0.0, 0.0 } })
    {
        double x = c.in;
        OpampLimiter12V().process (x);
        EXPECT_NEAR (x, c.out, c.tolerance) << c.in;
    }

    // A loud channel does not pull the other one down.
    OpampLimiter12V limiter;
    double left = 20.0, right = 0.3;
    limiter.process (left, right);
    EXPECT_EQ (left, 12.0);
    EXPECT_EQ (right, (double) 0.3f);
    // Nothing carries from one sample to the next.
    double again = 0.3;
    limiter.process (again);
    EXPECT_EQ (again, right);
}
