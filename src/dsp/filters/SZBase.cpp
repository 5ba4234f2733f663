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

void convert (const double* den, const double* num, int order, double sampleRate, double* a, double* b)
{
    const double a0 = s_to_z (den, order, 0, sampleRate);
    a[0] = 1.0;
    for (int k = 1; k <= order; ++k)
        a[k] = s_to_z (den, order, k, sampleRate) / a0;
    for (int k = 0; k <= order; ++k)
        b[k] = s_to_z (num, order, k, sampleRate) / a0;
}
} // namespace SToZ
