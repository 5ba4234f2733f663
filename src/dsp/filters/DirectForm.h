#pragma once

#include "dsp/core/DspCommon.h"

#include <array>
#include <cmath>

// The difference equation of the filters designed in z (the biquads):
// y = b0 x + b1 x1 + ... + bN xN - a1 y1 - ... - aN yN. The bilinear-
// transformed analogue filters run DifferenceForm.h instead.
// A coefficient set is held as one array a1 .. aN, b0 .. bN, so that ramps and
// hand-over treat every coefficient alike.
template <int N>
using DirectFormCoeffs = std::array<double, 2 * N + 1>;

// One channel's history, most recent first. The input and output of each
// delay sit side by side, so the per-sample shift moves whole pairs and the
// next sample reads back what was stored without store-forwarding stalls.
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

namespace dsp
{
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
} // namespace dsp
