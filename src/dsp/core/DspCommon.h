#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

// Small shared rules of the building blocks.
namespace dsp
{
// The highest frequency a filter is designed at, as a share of the rate: a
// design at or past Nyquist has poles on or outside the unit circle. Low
// rates (8 kHz) bring every upper knob range past it.
inline constexpr double maxDesignShare = 0.45;

// A design frequency kept inside 1 Hz .. 0.45 x rate (and 1 Hz for a NaN).
inline double designFrequency (double hz, double sampleRate)
{
    const double top = std::max (1.0, maxDesignShare * (std::isfinite (sampleRate) ? sampleRate : 44100.0));
    if (! (hz >= 1.0))
        return 1.0;
    return std::min (hz, top);
}

// A design Q kept positive and finite: 0.001 .. 1000 (and 0.707 for a NaN).
inline double designQ (double q)
{
    if (std::isnan (q))
        return 0.7071067811865476;
    return std::clamp (q, 0.001, 1000.0);
}

// Whether 1 + a[0] z^-1 + ... + a[order-1] z^-order has every root inside the
// unit circle (or on it, to rounding: an integrator stays allowed), by the
// step-down recursion of its reflection coefficients, in the precision of a.
template <class Real>
inline bool isStableDenominator (const Real* a, int order)
{
    constexpr int maxOrder = 16;
    if (order <= 0)
        return true;
    if (order > maxOrder)
        return true;
    Real p[maxOrder + 1], q[maxOrder + 1];
    p[0] = 1;
    for (int i = 1; i <= order; ++i)
        p[i] = a[i - 1];
    for (int m = order; m >= 1; --m)
    {
        const Real k = p[m];
        if (std::abs (k) > (Real) (1.0 + 1e-9))
            return false;
        const Real d = 1 - k * k;
        if (std::abs (d) < (Real) 1e-12)
            return true; // a root on the circle: nothing below it can be told
        for (int i = 1; i < m; ++i)
            q[i] = (p[i] - k * p[m - i]) / d;
        for (int i = 1; i < m; ++i)
            p[i] = q[i];
    }
    return true;
}

// An output beyond this means the recursion has run away: a filter whose
// coefficients jump or ramp between unrelated sets every few samples can pass
// through unstable ones. Its history is then cleared and the sample is 0, so
// no Inf or NaN can follow. Far above any signal a stage carries.
inline constexpr double runawayLimit = 1.0e9;
// The four sample-rate bands (below 34050, below 68000, below 136000, the
// rest, a NaN rate included), as 0..3.
inline int rateBand (double sampleRate)
{
    if (sampleRate < 34050.0)
        return 0;
    if (sampleRate < 68000.0)
        return 1;
    if (sampleRate < 136000.0)
        return 2;
    return 3;
}

// 1024, 2048, 4096 or 8192 samples by rate band: the program's usual ramp and
// crossfade length.
inline int bandLength (double sampleRate)
{
    return 1024 << rateBand (sampleRate);
}

// Values too small to survive adding 1e-20 become exactly 0, so no subnormal
// number enters a recursive state.
inline double denormalGuard (double value)
{
    value += -1e-20;
    value += 1e-20;
    return value;
}

// Numbers below float's normal range become 0, so none leaves a block: a
// fade or gain after the last guard can take a tiny value there.
inline void flushSubnormals (float* x, int n)
{
    for (int i = 0; i < n; ++i)
        x[i] = std::abs (x[i]) < std::numeric_limits<float>::min() ? 0.0f : x[i];
}
} // namespace dsp
