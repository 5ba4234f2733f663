/*
 * Scales base lengths to the running rate, then steps one integer at a time to a prime.
 */
#include "modules/fx/reverb/ReverbLengths.h"

#include "dsp/core/DspCommon.h"

#include <limits>

namespace ReverbLengths
{
float scale (float fs, float designRate)
{
    return fs / designRate;
}

bool isPrime (int n)
{
    if (n < 2)
        return false;
    if (n % 2 == 0)
        return n == 2;
    // Dividing instead of squaring d keeps the bound from overflowing near the largest int; 49 is
    // still caught, as 7 <= 49 / 7.
    for (int d = 3; d <= n / d; d += 2)
        if (n % d == 0)
            return false;
    return true;
}

int nextPrimeUp (int n)
{
    if (n <= 3)
        return n;
    // The limit test stops ++n from overflowing.
    while (! isPrime (n) && n < std::numeric_limits<int>::max())
        ++n;
    return n;
}

int nextPrimeDown (int n)
{
    if (n <= 3)
        return n;
    while (! isPrime (n))
        --n;
    return n;
}

int primeUp (int base, float s)
{
    return nextPrimeUp ((int) ((float) base * s));
}

int primeDown (int base, float s)
{
    return nextPrimeDown ((int) ((float) base * s));
}
float corner (float hz, float fs)
{
    return (float) dsp::designFrequency ((double) hz, (double) fs);
}
} // namespace ReverbLengths
