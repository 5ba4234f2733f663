// The shape-preserving cubic: through every knot, monotone between knots as
// they are, flat on a plateau, an extremum only at a knot, held beyond the ends.
#include "dsp/tables/MonotoneCubic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST (MonotoneCubic, PassesThroughItsKnotsAndHoldsTheEnds)
{
    const MonotoneCubic c ({ { 0.0, 1.0 }, { 1.0, 3.0 }, { 2.5, 3.5 }, { 4.0, -2.0 } });
    EXPECT_EQ (c (0.0), 1.0);
    EXPECT_EQ (c (1.0), 3.0);
    EXPECT_EQ (c (2.5), 3.5);
    EXPECT_EQ (c (4.0), -2.0);
    EXPECT_EQ (c (-7.0), 1.0);
    EXPECT_EQ (c (9.0), -2.0);
    EXPECT_EQ (c (std::numeric_limits<double>::quiet_NaN()), 1.0);
}

// Rising, falling and flat stretches: the curve keeps each one's direction,
// turns only at the knot of a turn and never overshoots a plateau.
TEST (MonotoneCubic, KeepsTheShapeOfItsKnots)
{
    const MonotoneCubic c ({ { 0.0, 5.0 }, { 2.0, 5.0 }, { 3.0, 4.0 }, { 7.0, 0.5 }, { 8.0, 1.0 }, { 12.0, 9.0 } });
    double previous = c (0.0);
    for (double x = 0.01; x <= 12.0; x += 0.01)
    {
        const double y = c (x);
        if (x <= 2.0)
            ASSERT_EQ (y, 5.0) << x;
        else if (x <= 7.0)
            ASSERT_LE (y, previous) << x;
        else
            ASSERT_GE (y, previous) << x;
        ASSERT_GE (y, 0.5) << x;
        ASSERT_LE (y, 9.0) << x;
        previous = y;
    }
}

// Through points of a straight line it is the line.
TEST (MonotoneCubic, ReproducesAStraightLine)
{
    const MonotoneCubic c ({ { 0.0, 1.0 }, { 1.0, 3.0 }, { 3.0, 7.0 }, { 4.0, 9.0 } });
    for (double x = 0.0; x <= 4.0; x += 0.125)
        EXPECT_NEAR (c (x), 1.0 + 2.0 * x, 1e-12) << x;
}
