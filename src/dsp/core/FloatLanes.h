#pragma once

#include <cmath>
#include <cstring>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Single-precision vectors for loops written once for a plain float and for
// its lanes: 4 lanes (SSE2) everywhere, 8 inside code built for AVX
// (target ("avx")). The helpers keep each lane the scalar operation, so a
// lane and a scalar run of the same expression give the same bits; selections
// are written `mask ? a : b`, which works on both.
// The 8-lane vectors pass only between always-inlined functions inside code
// built for AVX, so no call between differently built code carries one.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpsabi"

namespace dsp::lanes
{
using Float4 = float __attribute__ ((vector_size (16)));
using Float8 = float __attribute__ ((vector_size (32)));

// The integer (mask) vector of a float vector; bool for a plain float.
template <class V>
using MaskOf = decltype (V {} < V {});

template <class V>
inline constexpr int count = sizeof (V) / sizeof (float);

// Unaligned loads and stores.
template <class V>
[[gnu::always_inline]] inline V load (const float* p)
{
    V v;
    std::memcpy (&v, p, sizeof v);
    return v;
}

template <class V>
[[gnu::always_inline]] inline void store (float* p, V v)
{
    std::memcpy (p, &v, sizeof v);
}

template <class V>
[[gnu::always_inline]] inline V splat (float x)
{
    return V {} + x;
}

template <class V>
[[gnu::always_inline]] inline V absolute (V x)
{
    if constexpr (std::is_same_v<V, float>)
        return std::fabs (x);
    else
        return (V) ((MaskOf<V>) x & 0x7fffffff);
}

// The magnitude of `magnitude` with the sign bit of `sign`.
template <class V>
[[gnu::always_inline]] inline V copySign (V magnitude, V sign)
{
    if constexpr (std::is_same_v<V, float>)
        return std::copysign (magnitude, sign);
    else
        return (V) (((MaskOf<V>) magnitude & 0x7fffffff) | ((MaskOf<V>) sign & (int) 0x80000000u));
}

// Whether the sign bit is set (-0 and NaNs with it included).
template <class V>
[[gnu::always_inline]] inline MaskOf<V> signBit (V x)
{
    if constexpr (std::is_same_v<V, float>)
        return std::signbit (x);
    else
        return (MaskOf<V>) x < 0;
}

#if defined(__SSE2__)
[[gnu::always_inline]] inline Float4 squareRoot (Float4 x)
{
    return (Float4) _mm_sqrt_ps ((__m128) x);
}
#else
[[gnu::always_inline]] inline Float4 squareRoot (Float4 x)
{
    for (int k = 0; k < 4; ++k)
        x[k] = std::sqrt (x[k]);
    return x;
}
#endif

// As two halves: the 8-lane form is called from functions built for AVX but
// is itself built for any processor, and the two halves cost about as much
// as one 8-lane root.
[[gnu::always_inline]] inline Float8 squareRoot (Float8 x)
{
    Float4 halves[2];
    std::memcpy (halves, &x, sizeof x);
    halves[0] = squareRoot (halves[0]);
    halves[1] = squareRoot (halves[1]);
    std::memcpy (&x, halves, sizeof x);
    return x;
}

[[gnu::always_inline]] inline float squareRoot (float x)
{
    return std::sqrt (x);
}
} // namespace dsp::lanes

#pragma GCC diagnostic pop
