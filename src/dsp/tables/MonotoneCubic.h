#pragma once

#include <vector>

// A shape-preserving piecewise cubic (Fritsch-Butland slopes) through knots
// at rising positions: it passes through every knot, is flat where two
// neighbouring knots are equal, and rises or falls between knots exactly as
// they do, with an extremum only at a knot. Outside the knots it holds the
// end values.
class MonotoneCubic
{
public:
    struct Knot
    {
        double x, y;
    };

    // At least two knots with strictly rising x.
    explicit MonotoneCubic (std::vector<Knot> knots);

    double operator() (double x) const;

private:
    std::vector<Knot> knots;
    std::vector<double> slopes;
};
