#pragma once

#include <array>
#include <cstddef>

// The lengths of the reverbs' all-passes, delay lines and taps: a base
// length of the design rate scaled to the host's rate and moved to a prime,
// so that no two lengths share a period (up for most kinds, down for the
// Shimmer).
namespace ReverbLengths
{
// The rate factor fs / designRate, in single precision.
float scale (float fs, float designRate);
// int (base x s), the product in single precision and truncated; above 3 moved
// up to the smallest prime not below it.
int primeUp (int base, float s);
// int (base x s) as for primeUp; above 3 moved down to the largest prime not
// above it (4 becomes 3).
int primeDown (int base, float s);
// The smallest prime not below n (n itself for n <= 3).
int nextPrimeUp (int n);
// The largest prime not above n (n itself for n <= 3).
int nextPrimeDown (int n);
bool isPrime (int n);

// Each base scaled by s and moved to a prime by rule (primeUp or primeDown).
template <std::size_t n>
void fill (std::array<int, n>& to, const int (&bases)[n], float s, int (*rule) (int, float) = primeUp)
{
    for (std::size_t i = 0; i < n; ++i)
        to[i] = rule (bases[i], s);
}

// A tank's filter corner: the design frequency worked out in double, kept in
// single precision.
float corner (float hz, float fs);
} // namespace ReverbLengths
