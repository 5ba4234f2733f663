/*
 * The curve is evaluated exactly while calc fills a spare table, and the audio path then only
 * interpolates in that table. A finished table is handed over through endWrite, so lookup reads
 * the old one until process switches.
 */
#include "dsp/nonlinear/ParametricShaper.h"

#include <algorithm>
#include <cmath>

double ParametricShaper::processShaping (double x) const
{
    return shape (x, upperThreshold, lowerThreshold, upperKnee, lowerKnee);
}

double ParametricShaper::shape (double x, double upperThreshold, double lowerThreshold, double upperKnee,
                                double lowerKnee)
{
    if (x > upperThreshold)
    {
        // At the threshold c is 0, so the value is tanh (threshold) and the slope 1 - a^2, both
        // matching the plain tanh. At threshold 1 and knee 2 the bend levels off near 0.97.
        const double a = std::tanh (upperThreshold), c = (x - upperThreshold) * upperKnee;
        return a - std::tanh (c) * (a * a - 1.0) / upperKnee;
    }
    if (x < -lowerThreshold)
    {
        const double a = -std::tanh (lowerThreshold), c = (x + lowerThreshold) * lowerKnee;
        return a - std::tanh (c) * (a * a - 1.0) / lowerKnee;
    }
    return std::tanh (x);
}

void ParametricShaper::calc()
{
    rangeTop = 2.0 * upperThreshold;
    rangeBottom = -2.0 * lowerThreshold;
    const double span = rangeTop - rangeBottom;
    if (built && rangeTop == builtTop && rangeBottom == builtBottom && upperKnee == builtUpperKnee
        && lowerKnee == builtLowerKnee)
        return;
    // A range that cannot be tabulated keeps the table in use.
    if (! (span > 0.0 && std::isfinite (span)))
        return;

    // Without a spare buffer nothing is recorded as built, so the next calc tries again.
    Table* spare = table.beginWrite();
    if (spare == nullptr)
        return;
    double x = rangeBottom;
    const double step = span / (double) intervals;
    for (auto& v : spare->values)
    {
        v = processShaping (x);
        x += step;
    }
    spare->offset = span / 2.0;
    spare->scale = (double) intervals / span;
    table.endWrite (true);

    builtTop = rangeTop;
    builtBottom = rangeBottom;
    builtUpperKnee = upperKnee;
    builtLowerKnee = lowerKnee;
    built = true;
}

double ParametricShaper::lookup (double x) const
{
    const auto& t = table.current();
    const double u = (x + t.offset) * t.scale;
    // The negated test also sends a NaN to the first entry, before the cast to an index.
    if (! (u >= 0.0))
        return t.values.front();
    if (u >= (double) intervals)
        return t.values.back();
    // Here u is below 65536, so i + 1 reaches at most the last entry, 65536.
    const auto i = (std::size_t) u;
    const double f = u - (double) i;
    return (1.0 - f) * t.values[i] + f * t.values[i + 1];
}
