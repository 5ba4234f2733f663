#pragma once

#include "dsp/core/DspCommon.h"
#include "dsp/core/StereoPair.h"
#include "dsp/filters/SZBase.h"

#include <array>
#include <cmath>

// The difference equation shared by the direct-form filters of order N:
// y = b0 x + b1 x1 + ... + bN xN - a1 y1 - ... - aN yN.
// A coefficient set is held as one array a1 .. aN, b0 .. bN, so that ramps and
// hand-over treat every coefficient alike.
template <int N>
using DirectFormCoeffs = std::array<double, 2 * N + 1>;

// One channel's history, most recent first. The input and output of each
// delay sit side by side, so the per-sample shift moves whole pairs and the
// next sample reads back what was stored without store-forwarding stalls. The
// transposed form keeps its state s1 .. sN in the x fields.
template <int N>
struct DirectFormState
{
    struct Tap
    {
        double x = 0.0;
        double y = 0.0;
    };
    std::array<Tap, N> taps {};

    void clear() noexcept { taps.fill ({}); }
};

// Both channels' histories, lane by lane (see dsp::Pair).
template <int N>
struct DirectFormPairState
{
    struct Tap
    {
        dsp::Pair x {};
        dsp::Pair y {};
    };
    std::array<Tap, N> taps {};

    void clear() noexcept { taps.fill ({}); }
    void clearLane (int lane) noexcept
    {
        for (auto& t : taps)
            t.x[lane] = t.y[lane] = 0.0;
    }
};

namespace dsp
{
// An output beyond this means the recursion has run away: a filter whose
// coefficients jump or ramp between unrelated sets every few samples can pass
// through unstable ones. Its history is then cleared and the sample is 0, so
// no Inf or NaN can follow. Far above any signal a stage carries.
inline constexpr double runawayLimit = 1.0e9;

// A lane whose output ran away: its history cleared and its output 0, as the
// scalar forms do; the other lane keeps its step.
template <class State>
inline Pair settleRunaway (State& s, Pair out) noexcept
{
    for (int lane = 0; lane < 2; ++lane)
        if (! (std::abs (out[lane]) < runawayLimit))
        {
            s.clearLane (lane);
            out[lane] = 0.0;
        }
    return out;
}

// Direct form I, with the denormal guard on the output.
template <int N>
inline double directFormI (const DirectFormCoeffs<N>& c, DirectFormState<N>& s, double in) noexcept
{
    // Feed-forward and feedback summed apart: two short dependency chains.
    double forward = c[N] * in;
    double feedback = 0.0;
    for (int k = 0; k < N; ++k)
    {
        forward += c[N + 1 + k] * s.taps[k].x;
        feedback += c[k] * s.taps[k].y;
    }
    const double out = denormalGuard (forward - feedback);
    if (! (std::abs (out) < runawayLimit))
    {
        s.clear();
        return 0.0;
    }

    for (int k = N - 1; k > 0; --k)
        s.taps[k] = s.taps[k - 1];
    s.taps[0] = { in, out };
    return out;
}

// Transposed direct form II. The output is guarded too: it feeds the state,
// and a decaying tail would otherwise pass through subnormal values.
template <int N>
inline double transposedDirectFormII (const DirectFormCoeffs<N>& c, DirectFormState<N>& s, double in) noexcept
{
    const double out = denormalGuard (c[N] * in + s.taps[0].x);
    if (! (std::abs (out) < runawayLimit))
    {
        s.clear();
        return 0.0;
    }
    for (int k = 0; k < N - 1; ++k)
        s.taps[k].x = c[N + 1 + k] * in + s.taps[k + 1].x - c[k] * out;
    s.taps[N - 1].x = c[2 * N] * in - c[N - 1] * out;
    return out;
}

// Both channels through directFormI at once, each lane as the scalar form.
template <int N>
inline Pair directFormI (const DirectFormCoeffs<N>& c, DirectFormPairState<N>& s, Pair in) noexcept
{
    // The feedback sum starts at its first term rather than at 0: only the
    // sign of a zero can differ, and the guard turns either zero into +0, so
    // the output is the scalar form's while the recursion is one addition
    // shorter.
    Pair forward = splat (c[N]) * in;
    Pair feedback = splat (c[0]) * s.taps[0].y;
    forward += splat (c[N + 1]) * s.taps[0].x;
    for (int k = 1; k < N; ++k)
    {
        forward += splat (c[N + 1 + k]) * s.taps[k].x;
        feedback += splat (c[k]) * s.taps[k].y;
    }
    Pair out = denormalGuard (forward - feedback);
    const bool calm = bothWithin (out, runawayLimit);
    for (int k = N - 1; k > 0; --k)
        s.taps[k] = s.taps[k - 1];
    s.taps[0] = { in, out };
    if (! calm)
        out = settleRunaway (s, out);
    return out;
}

// Both channels through transposedDirectFormII at once.
template <int N>
inline Pair transposedDirectFormII (const DirectFormCoeffs<N>& c, DirectFormPairState<N>& s, Pair in) noexcept
{
    Pair out = denormalGuard (splat (c[N]) * in + s.taps[0].x);
    const bool calm = bothWithin (out, runawayLimit);
    for (int k = 0; k < N - 1; ++k)
        s.taps[k].x = splat (c[N + 1 + k]) * in + s.taps[k + 1].x - splat (c[k]) * out;
    s.taps[N - 1].x = splat (c[2 * N]) * in - splat (c[N - 1]) * out;
    if (! calm)
        out = settleRunaway (s, out);
    return out;
}

// The bilinear transform of den/num at the given rate, into one coefficient set.
template <int N>
inline DirectFormCoeffs<N> sToZCoeffs (const double* den, const double* num, double sampleRate) noexcept
{
    double a[N + 1], b[N + 1];
    SToZ::convert (den, num, N, sampleRate, a, b);
    DirectFormCoeffs<N> c;
    for (int k = 0; k < N; ++k)
        c[k] = a[k + 1];
    for (int k = 0; k <= N; ++k)
        c[N + k] = b[k];
    return c;
}
} // namespace dsp
