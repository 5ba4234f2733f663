/*
 * Tabulates closed-form curves for the table templates in the header. build samples a curve
 * function on an even grid; most curves here are one saturating expression, shifted along x and
 * offset so that the curve is zero at x = 0.
 */
#include "dsp/tables/QBLUT.h"

#include <cmath>

namespace ComputedCurves
{
namespace
{
// 1 - exp(-b) with b = y / (1 - exp(-y)) - atZero, and its limit at y = 0.
double saturating (double y, double atZero, double limit)
{
    // The quotient is 0/0 at y = 0, where it tends to 1, so limit is 1 - atZero: for qb1, 1 -
    // 1.3448 = -0.3448.
    const double b = y == 0.0 ? limit : y / (1.0 - std::exp (-y)) - atZero;
    return 1.0 - std::exp (-b);
}
} // namespace

std::unique_ptr<double[]> build (double x0, double h, double (*curve) (double))
{
    auto table = std::make_unique<double[]> ((size_t) entries);
    double x = x0;
    // The header's steps, 1/128 and 1/1024, add up without rounding: from -256, entry 32768 is
    // exactly 0 and entry 65536 is 256.
    for (int i = 0; i < entries; ++i, x += h)
        table[(size_t) i] = curve (x);
    return table;
}

double qb1 (double x)
{
    return saturating (x + 0.625, 1.3448421076999824, -0.34484210769998236);
}

double qb2 (double x)
{
    // The exponent is ten times the numerator, so the quotient tends to 0.1 here: 0.1 - 0.4075 =
    // -0.3075. Far below zero exp overflows to infinity and the quotient becomes 0, so b stays
    // finite.
    const double b = 10.0 * x == -0.4 ? -0.3074629441455097
                                      : (10.0 * x + 0.4) / (1.0 - std::exp (-10.0 * (10.0 * x + 0.4))) - 0.40746294414550965;
    return 0.1 * b;
}

double qb3 (double x)
{
    return saturating (x - 0.2, 0.9033311132253989, 0.09666888677460106);
}

double qs2 (double x)
{
    return saturating (x - 2.0, 0.3130352854993313, 0.6869647145006688);
}

double tanhCurve (double x)
{
    return std::tanh (x);
}

double dk1 (double x)
{
    // 0.7218299668820394 is h(-0.62), h(u) = u / (1 - exp(-u)): dk1(0) = 0.
    return saturating (x - 0.62, 0.7218299668820394, 0.2781700331179606);
}

double dk2 (double x)
{
    // 0.15718708947376786 is h(-3); the halves mirror each other exactly.
    return saturating (x - 3.0, 0.15718708947376786, 0.8428129105262321)
           - saturating (-3.0 - x, 0.15718708947376786, 0.8428129105262321);
}
} // namespace ComputedCurves
