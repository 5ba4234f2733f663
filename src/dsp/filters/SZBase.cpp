#include "dsp/filters/SZBase.h"

#include <algorithm>
#include <cmath>

namespace SToZ
{
double f (int n)
{
    return n <= 0 ? 1.0 : f (n - 1) * (double) n;
}

double s_to_z (const double* poly, int order, int index, double sampleRate)
{
    if (order < 0)
        return 0.0;

    const double c = sampleRate + sampleRate;
    const double sign[2] = { -1.0, 1.0 };
    double result = 0.0;
    for (int k = 0; k <= order; ++k)
    {
        double inner = 0.0;
        const int first = std::max (0, k + index - order);
        const int last = std::min (k, index);
        for (int j = first; j <= last; ++j)
        {
            const double binomials = f (k) * f (order - k)
                                     / (f (index - j) * f (k - j) * f (j) * f (order - k - index + j));
            inner += sign[j % 2 == 0] * binomials;
        }
        result += std::pow (c, (double) k) * poly[k] * inner;
    }
    return result;
}

double toDifference (const double* poly, int order, int power, double sampleRate)
{
    // s^k (1 + z^-1)^order = c^k d^k (2 - d)^(order - k).
    const double c = sampleRate + sampleRate;
    double result = 0.0;
    for (int k = 0; k <= power; ++k)
    {
        const double binomial = f (order - k) / (f (power - k) * f (order - power));
        result += ((power - k) % 2 == 0 ? binomial : -binomial) * std::pow (c, (double) k) * poly[k];
    }
    return std::ldexp (result, order - power);
}

void toDifferences (const double* den, const double* num, int order, double sampleRate, double* alpha, double* beta)
{
    const double a0 = s_to_z (den, order, 0, sampleRate);
    for (int m = 0; m <= order; ++m)
    {
        alpha[m] = toDifference (den, order, m, sampleRate) / a0;
        beta[m] = toDifference (num, order, m, sampleRate) / a0;
    }
}

double toForwardDifference (const double* poly, int order, int power, double sampleRate)
{
    // s^k (z + 1)^order = c^k e^k (2 + e)^(order - k): every term adds.
    const double c = sampleRate + sampleRate;
    double result = 0.0;
    for (int k = 0; k <= power; ++k)
        result += f (order - k) / (f (power - k) * f (order - power)) * std::pow (c, (double) k) * poly[k];
    return std::ldexp (result, order - power);
}

void toForwardDifferences (const double* den, const double* num, int order, double sampleRate, double* alpha,
                           double* beta)
{
    const double a0 = s_to_z (den, order, 0, sampleRate);
    for (int m = 0; m <= order; ++m)
    {
        alpha[m] = toForwardDifference (den, order, m, sampleRate) / a0;
        beta[m] = toForwardDifference (num, order, m, sampleRate) / a0;
    }
}
} // namespace SToZ
