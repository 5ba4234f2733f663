#pragma once

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The left and right values of one sample side by side in one register, so a
// stereo path runs both channels with each instruction. Each lane is ordinary
// IEEE double arithmetic: a pair gives the bits of two scalar runs done in the
// same order. Lane 0 is left (or mono), lane 1 right.
namespace dsp
{
using Pair = double __attribute__ ((vector_size (16)));
using PairMask = long long __attribute__ ((vector_size (16)));
using FloatPair = float __attribute__ ((vector_size (8)));
using IntPair = int __attribute__ ((vector_size (8)));

inline Pair splat (double v)
{
    return Pair { v, v };
}

inline void split (Pair value, double& left, double& right)
{
    left = value[0];
    right = value[1];
}

// As denormalGuard, lane by lane.
inline Pair denormalGuard (Pair value)
{
    value += splat (-1e-20);
    value += splat (1e-20);
    return value;
}

// Each lane rounded to single precision and back.
inline Pair roundedToFloat (Pair value)
{
    return __builtin_convertvector (__builtin_convertvector (value, FloatPair), Pair);
}

// |value|, lane by lane.
inline Pair magnitudeOf (Pair value)
{
    return (Pair) ((PairMask) value & ~(PairMask) splat (-0.0));
}

// Lane by lane as the processor's min and max: std::min (b, a) and
// std::max (b, a), so b on a tie or a NaN.
inline Pair lowerOf (Pair a, Pair b)
{
#if defined(__SSE2__)
    return (Pair) _mm_min_pd ((__m128d) a, (__m128d) b);
#else
    return Pair { a[0] < b[0] ? a[0] : b[0], a[1] < b[1] ? a[1] : b[1] };
#endif
}

inline Pair higherOf (Pair a, Pair b)
{
#if defined(__SSE2__)
    return (Pair) _mm_max_pd ((__m128d) a, (__m128d) b);
#else
    return Pair { a[0] > b[0] ? a[0] : b[0], a[1] > b[1] ? a[1] : b[1] };
#endif
}

// The lanes set in a mask as bits (1 lane 0, 2 lane 1), read in one step
// and without leaving the vector registers for each lane.
inline int laneBits (PairMask mask)
{
#if defined(__SSE2__)
    return _mm_movemask_pd ((__m128d) mask);
#else
    return (mask[0] != 0 ? 1 : 0) | (mask[1] != 0 ? 2 : 0);
#endif
}

// Whether both lanes lie strictly inside -limit .. limit (a NaN does not).
inline bool bothWithin (Pair value, double limit)
{
#if defined(__SSE2__)
    // |v| < limit lane by lane, both lanes' answers in one mask.
    const __m128d magnitude = _mm_andnot_pd (_mm_set1_pd (-0.0), (__m128d) value);
    return _mm_movemask_pd (_mm_cmplt_pd (magnitude, _mm_set1_pd (limit))) == 3;
#else
    const PairMask inside = (value < splat (limit)) & (value > splat (-limit));
    return (inside[0] & inside[1]) != 0;
#endif
}

} // namespace dsp
