#pragma once

#include "dsp/core/FloatLanes.h"

// The 8-lane forms are inlined into code built for AVX (see FloatLanes.h).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpsabi"

// Arctangent of a quotient, sine and cosine in single precision by short
// polynomials, for loops that take many at a time: each is one template over
// float and the lane vectors of FloatLanes.h, the same operations in the same
// order, so a lane gives the bits of the scalar call (no fused multiply-add on
// either: none is available to SSE2 or AVX code). Within a few units in the
// last place of the library's results; the tests hold the measured figures.

namespace dsp::fastTrig
{
// The angle of (x, y), as std::atan2 (y, x) gives it: in [-pi, pi], with the
// sign of y (zeros included), pi for y = +0 and x < 0 or x = -0, and the
// quadrants' angles for infinities. A NaN in either gives a NaN.
template <class V>
[[gnu::always_inline]] inline V atan2 (V y, V x)
{
    using namespace dsp::lanes;
    constexpr float largest = 3.40282347e38f;
    constexpr float tanEighthPi = 0.41421356f;
    // pi/4, pi/2 and pi as the nearest float and the rest.
    constexpr float quarterPi = 0.785398185f, quarterPiRest = -2.185569503e-8f;
    constexpr float halfPi = 1.57079637f, halfPiRest = -4.371139006e-8f;
    constexpr float pi = 3.14159274f, piRest = -8.742278013e-8f;
    // With an infinity, the infinities count 1 and the finite values 0, so the
    // angle is a multiple of pi/4.
    V ax = absolute (x), ay = absolute (y);
    const auto xInfinite = ax > largest, yInfinite = ay > largest;
    const V one = splat<V> (1.0f), zero = splat<V> (0.0f);
    ax = (xInfinite | yInfinite) ? (xInfinite ? one : zero) : ax;
    ay = (xInfinite | yInfinite) ? (yInfinite ? one : zero) : ay;
    const auto swapped = ay > ax;
    const V low = swapped ? ax : ay, high = swapped ? ay : ax;
    // Quotients past tan (pi/8) are moved below it by atan (t) = pi/4 +
    // atan ((t - 1) / (t + 1)).
    const auto far = low > tanEighthPi * high;
    V t = (far ? low - high : low) / (far ? low + high : high);
    t = high > 0.0f ? t : zero;
    const V z = t * t;
    V r = (((8.05374449538e-2f * z - 1.38776856032e-1f) * z + 1.99777106478e-1f) * z - 3.33329491539e-1f) * z * t + t;
    r = far ? quarterPi + (r + quarterPiRest) : r;
    r = swapped ? halfPi - (r - halfPiRest) : r;
    r = signBit (x) ? pi - (r - piRest) : r;
    r = copySign (r, y);
    return ((x != x) | (y != y)) ? x + y : r;
}

// The sine and cosine of a phase in [-pi, pi] (the floats nearest +-pi
// included). A phase outside, infinities and NaN included, is first held to
// that range (a NaN to -pi), so the results are always finite.
template <class V>
[[gnu::always_inline]] inline void sinCos (V phase, V& sine, V& cosine)
{
    using namespace dsp::lanes;
    constexpr float piAbove = 3.14159274f;
    constexpr float twoOverPi = 0.636619772f;
    // Adding and taking away 1.5 x 2^23 rounds to a whole number.
    constexpr float rounder = 12582912.0f;
    // pi/2 in three parts; j times either of the first two is exact for the
    // quadrants used here.
    constexpr float halfPi1 = 1.5703125f, halfPi2 = 4.837512969970703125e-4f, halfPi3 = 7.54978995489188216e-8f;
    V x = phase > -piAbove ? phase : splat<V> (-piAbove);
    x = x < piAbove ? x : splat<V> (piAbove);
    const V j = (x * twoOverPi + rounder) - rounder;
    const V r = ((x - j * halfPi1) - j * halfPi2) - j * halfPi3;
    const V z = r * r;
    V s = ((-1.9515295891e-4f * z + 8.3321608736e-3f) * z - 1.6666654611e-1f) * z * r + r;
    // sin (-0) is -0.
    s = r == 0.0f ? r : s;
    const V c = (((2.443315711809948e-5f * z - 1.388731625493765e-3f) * z + 4.166664568298827e-2f) * z * z - 0.5f * z)
                + 1.0f;
    // j is -2 .. 2: odd quadrants swap the two, and each sign follows its quadrant.
    const auto odd = j * j == 1.0f;
    const V sw = odd ? c : s, cw = odd ? s : c;
    sine = ((j < 0.0f) | (j > 1.5f)) ? -sw : sw;
    cosine = ((j > 0.5f) | (j < -1.5f)) ? -cw : cw;
}
} // namespace dsp::fastTrig

#pragma GCC diagnostic pop
