#include "dsp/tables/MonotoneCubic.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace
{
bool sameSign (double a, double b)
{
    return (a > 0.0 && b > 0.0) || (a < 0.0 && b < 0.0);
}
} // namespace

MonotoneCubic::MonotoneCubic (std::vector<Knot> points) : knots (std::move (points)), slopes (knots.size(), 0.0)
{
    const size_t n = knots.size();
    if (n < 2)
        return;
    std::vector<double> h (n - 1), secant (n - 1);
    for (size_t k = 0; k + 1 < n; ++k)
    {
        h[k] = knots[k + 1].x - knots[k].x;
        secant[k] = (knots[k + 1].y - knots[k].y) / h[k];
    }
    // Inside: a weighted harmonic mean of the neighbouring secants, zero where
    // they differ in sign or one is flat (an extremum or a plateau).
    for (size_t k = 1; k + 1 < n; ++k)
        if (sameSign (secant[k - 1], secant[k]))
        {
            const double w1 = 2.0 * h[k] + h[k - 1], w2 = h[k] + 2.0 * h[k - 1];
            slopes[k] = (w1 + w2) / (w1 / secant[k - 1] + w2 / secant[k]);
        }
    // The ends: the three-point slope, kept to the first (last) secant's sign
    // and, where the secants turn, to three times that secant.
    const auto end = [] (double h0, double h1, double s0, double s1) {
        const double d = ((2.0 * h0 + h1) * s0 - h0 * s1) / (h0 + h1);
        if (! sameSign (d, s0))
            return 0.0;
        if (! sameSign (s0, s1) && std::abs (d) > 3.0 * std::abs (s0))
            return 3.0 * s0;
        return d;
    };
    if (n == 2)
    {
        slopes[0] = slopes[1] = secant[0];
        return;
    }
    slopes[0] = end (h[0], h[1], secant[0], secant[1]);
    slopes[n - 1] = end (h[n - 2], h[n - 3], secant[n - 2], secant[n - 3]);
}

double MonotoneCubic::operator() (double x) const
{
    if (knots.empty())
        return 0.0;
    if (! (x > knots.front().x))
        return knots.front().y;
    if (x >= knots.back().x)
        return knots.back().y;
    const auto after = std::upper_bound (knots.begin(), knots.end(), x, [] (double v, const Knot& k) { return v < k.x; });
    const size_t k = (size_t) (after - knots.begin()) - 1;
    const double h = knots[k + 1].x - knots[k].x, t = (x - knots[k].x) / h;
    const double t2 = t * t, t3 = t2 * t;
    // From the left knot, so that a flat stretch stays exactly on its value.
    return knots[k].y + (3.0 * t2 - 2.0 * t3) * (knots[k + 1].y - knots[k].y)
           + h * ((t3 - 2.0 * t2 + t) * slopes[k] + (t3 - t2) * slopes[k + 1]);
}
