#pragma once

#include "dsp/core/StereoPair.h"

#include <cstdint>
#include <cstring>

// The exponential and the logarithm near 1 in double precision by
// polynomials, for serial solves that need both channels' values at once and
// cannot wait for two library calls: each is one template over double and
// dsp::Pair, the same operations in the same order, so a lane gives the bits
// of the scalar call (no fused multiply-add on either). Within a few units in
// the last place of the exact values; the tests hold the measured figures.
namespace dsp::pairExpLog
{
namespace detail
{
using PairBits = unsigned long long __attribute__ ((vector_size (16)));

// p times 2^k, where shifted = k + 1.5 * 2^52 holds k in its low bits and p
// times 2^k stays a normal number.
inline double timesPowerOfTwo (double p, double shifted, double shift)
{
    std::uint64_t bits, k, s;
    std::memcpy (&bits, &p, sizeof bits);
    std::memcpy (&k, &shifted, sizeof k);
    std::memcpy (&s, &shift, sizeof s);
    bits += (k - s) << 52;
    std::memcpy (&p, &bits, sizeof p);
    return p;
}

inline Pair timesPowerOfTwo (Pair p, Pair shifted, double shift)
{
    return (Pair) ((PairBits) p + (((PairBits) shifted - (PairBits) splat (shift)) << 52));
}
} // namespace detail

// e^t for |t| up to 700: t = k ln 2 + r with |r| <= ln 2 / 2, and e^r by its
// Taylor series to r^13 (the rest below 1e-17), evaluated in a tree of
// products so its latency is a few steps, not thirteen.
template <class V>
[[gnu::always_inline]] inline V exp (V t)
{
    // 1.5 * 2^52: adding it rounds to an integer held in the low bits.
    constexpr double shift = 6755399441055744.0;
    constexpr double log2e = 1.4426950408889634;
    // ln 2 in two parts, the first with k ln2High exact for |k| < 2^20.
    constexpr double ln2High = 0.6931471803691238, ln2Low = 1.9082149292705877e-10;
    const V shifted = t * log2e + shift;
    const V k = shifted - shift;
    const V r = (t - k * ln2High) - k * ln2Low;
    const V r2 = r * r, r4 = r2 * r2, r8 = r4 * r4;
    const V a1 = 0.5 + r * (1.0 / 6.0), a2 = (1.0 / 24.0) + r * (1.0 / 120.0),
            a3 = (1.0 / 720.0) + r * (1.0 / 5040.0), a4 = (1.0 / 40320.0) + r * (1.0 / 362880.0),
            a5 = (1.0 / 3628800.0) + r * (1.0 / 39916800.0), a6 = (1.0 / 479001600.0) + r * (1.0 / 6227020800.0);
    const V b0 = r + r2 * a1, b1 = a2 + r2 * a3, b2 = a4 + r2 * a5;
    // The 1 added last, so the sum of the rest keeps its low bits.
    const V p = 1.0 + ((b0 + r4 * b1) + r8 * (b2 + r4 * a6));
    return detail::timesPowerOfTwo (p, shifted, shift);
}

// ln (1 + x) for |x| up to 1 / 8 (0 or normal), as 2 atanh (s) with s = x / (2 + x):
// |s| < 1 / 15, and the odd series of atanh to s^15 (the rest below 1e-17).
template <class V>
[[gnu::always_inline]] inline V logOnePlus (V x)
{
    const V s = x / (2.0 + x);
    const V z = s * s, z2 = z * z, z4 = z2 * z2;
    const V q = ((2.0 + z * (2.0 / 3.0)) + z2 * ((2.0 / 5.0) + z * (2.0 / 7.0)))
                + z4 * (((2.0 / 9.0) + z * (2.0 / 11.0)) + z2 * ((2.0 / 13.0) + z * (2.0 / 15.0)));
    return s * q;
}
} // namespace dsp::pairExpLog
