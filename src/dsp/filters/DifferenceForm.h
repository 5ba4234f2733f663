#pragma once

#include "dsp/core/DspCommon.h"
#include "dsp/core/StereoPair.h"
#include "dsp/filters/SZBase.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <type_traits>

// The two realisations of the bilinear-transformed analogue filters. At high
// rates the poles and zeros of a circuit crowd towards z = 1, where the
// coefficients of z^-k become near-cancelling sums: one unit in the last
// place of an order-5 tone stack's set at 384 kHz moves its response by
// percents, and no such set is exact at DC. Both forms are therefore written
// in powers of a difference operator, in which the coefficients stay as far
// apart as the analogue ones and give the response to rounding at every rate;
// a numerator without a constant term has a zero coefficient for the constant
// term there, and both forms pass exactly no DC through it.
//
// - DifferenceForm: the direct form I, in powers of d = 1 - z^-1:
//   sum alpha_m d^m y = sum beta_m d^m x. The state holds the differences of
//   order 0 .. N-1 of the input and of the output (the same history as the
//   direct form's, so coefficients that change give what the direct form
//   gives, and as there the rounding of each output is carried on towards DC
//   by the slowest poles). A constant input has differences of exactly 0.
// - TransposedDifferenceForm: the transposed direct form II, in powers of
//   e = z - 1 (its delays become delayed sums, its states the same ones seen
//   through a fixed map). It takes the input products beta_m x by their
//   change since the last sample, which is exactly 0 for a constant input.
//
// A set is one array of 2N + 1 values, denominator first (N values, the one
// left out implied by the normalisation), then beta_0 .. beta_N, so that ramps
// and hand-overs treat every value alike. Each is a fixed linear map of the
// direct form's a1 .. aN, b0 .. bN, so a linear ramp is the same path through
// the filter's responses as a ramp of those.
template <int N>
using DifferenceFormCoeffs = std::array<double, 2 * N + 1>;

namespace dsp
{
// Below this an output has come to rest and its lane's recursive state is
// cleared: far below the smallest normal float, while the state's own decay
// could otherwise run on into subnormal numbers.
inline constexpr double restLevel = 1.0e-36;

// Whether a form's set has its poles inside the unit circle (or on it, to
// rounding): its denominator multiplied out, through the step-down recursion
// in long double.
template <class Form>
inline bool hasStablePoles (const typename Form::Coeffs& c) noexcept
{
    constexpr int N = Form::order;
    long double a[N + 1], b[N + 1];
    Form::expand (c, a, b);
    if (! (a[0] != 0.0L) || ! std::isfinite (a[0]))
        return false;
    long double normalised[N];
    for (int k = 1; k <= N; ++k)
        normalised[k - 1] = a[k] / a[0];
    return isStableDenominator (normalised, N);
}

// A form's set as the direct form's a1 .. aN, b0 .. bN (a0 = 1).
template <class Form>
inline std::array<double, 2 * Form::order + 1> directFormOf (const typename Form::Coeffs& c) noexcept
{
    constexpr int N = Form::order;
    long double a[N + 1], b[N + 1];
    Form::expand (c, a, b);
    std::array<double, 2 * N + 1> d;
    for (int k = 1; k <= N; ++k)
        d[(size_t) k - 1] = (double) (a[k] / a[0]);
    for (int k = 0; k <= N; ++k)
        d[(size_t) (N + k)] = (double) (b[k] / a[0]);
    return d;
}

// After a step: a lane whose output is at rest has its recursive state
// cleared and gives 0; a lane whose output ran away (see runawayLimit) has
// its whole state cleared and gives 0; the other lane keeps its step. With
// lanes = 1 only the left one is looked at: a mono sample's right lane
// stays at 0.
template <int lanes, class State>
inline Pair settle (State& s, Pair out) noexcept
{
    if constexpr (lanes == 1)
    {
        // The usual case in one unsigned compare of the magnitude's bits,
        // which order as the magnitudes do (a NaN's above infinity's): at or
        // above restLevel and below runawayLimit.
        constexpr std::uint64_t low = std::bit_cast<std::uint64_t> (restLevel) << 1;
        constexpr std::uint64_t high = std::bit_cast<std::uint64_t> (runawayLimit) << 1;
        if (__builtin_expect ((std::bit_cast<std::uint64_t> (out[0]) << 1) - low < high - low, 1))
            return out;
    }
    const Pair magnitude = magnitudeOf (out);
    const PairMask resting = magnitude < splat (restLevel), calm = magnitude < splat (runawayLimit);
    const bool restingLane = lanes == 2 ? (resting[0] | resting[1]) != 0 : resting[0] != 0;
    const bool calmLanes = lanes == 2 ? (calm[0] & calm[1]) != 0 : calm[0] != 0;
    if (__builtin_expect (! restingLane && calmLanes, 1))
        return out;
    if (restingLane)
    {
        const PairMask cleared = lanes == 2 ? resting : PairMask { resting[0], 0 };
        for (auto& v : s.recursive)
            v = (Pair) ((PairMask) v & ~cleared);
        out = (Pair) ((PairMask) out & ~cleared);
    }
    for (int lane = 0; lane < lanes; ++lane)
        if (! calm[lane])
        {
            s.clearLane (lane);
            out[lane] = 0.0;
        }
    return out;
}
} // namespace dsp

// One channel's state (Value = double) or both channels', lane by lane
// (Value = dsp::Pair): what a form keeps of the input, and its recursive part.
template <int N, class Value = dsp::Pair>
struct DifferenceFormState
{
    std::array<Value, N> input {};
    std::array<Value, N> recursive {};

    void clear() noexcept
    {
        input.fill (Value {});
        recursive.fill (Value {});
    }

    void clearLane (int lane) noexcept
        requires std::is_same_v<Value, dsp::Pair>
    {
        for (int m = 0; m < N; ++m)
            input[m][lane] = recursive[m][lane] = 0.0;
    }
};

// Denominator values C_j = alpha_0 + ... + alpha_j (j < N), the alphas
// summing to 1 (the z^0 coefficient). The state: the differences of order
// 0 .. N-1 of the input and (recursive) of the output at the last sample.
template <int N>
struct DifferenceForm
{
    static constexpr int order = N;
    using Coeffs = DifferenceFormCoeffs<N>;
    using State = DifferenceFormState<N>;

    static Coeffs transform (const double* den, const double* num, double sampleRate) noexcept
    {
        double alpha[N + 1], beta[N + 1];
        SToZ::toDifferences (den, num, N, sampleRate, alpha, beta);
        Coeffs c;
        double sum = 0.0;
        for (int j = 0; j < N; ++j)
            c[(size_t) j] = sum += alpha[j];
        for (int m = 0; m <= N; ++m)
            c[(size_t) (N + m)] = beta[m];
        return c;
    }

    // Every pole at z = 0 and no numerator: passes nothing. (All zeros would
    // be N poles on z = 1, which hold a state instead of letting it go.)
    static constexpr Coeffs silent() noexcept
    {
        Coeffs c {};
        for (int j = 0; j < N; ++j)
            c[(size_t) j] = 1.0;
        return c;
    }

    // The denominator and numerator multiplied out in powers of z^-1, in
    // long double: a[0] (1 to rounding) .. a[N], b[0] .. b[N].
    static void expand (const Coeffs& c, long double* a, long double* b) noexcept
    {
        long double alpha[N + 1];
        alpha[0] = c[0];
        for (int j = 1; j < N; ++j)
            alpha[j] = (long double) c[(size_t) j] - (long double) c[(size_t) j - 1];
        alpha[N] = 1.0L - (long double) c[N - 1];
        long double binomial[N + 1] {}; // (1 - z^-1)^m
        binomial[0] = 1.0L;
        for (int k = 0; k <= N; ++k)
            a[k] = b[k] = 0.0L;
        for (int m = 0; m <= N; ++m)
        {
            for (int k = m; k > 0; --k)
                binomial[k] -= binomial[k - 1];
            for (int k = 0; k <= m; ++k)
            {
                a[k] += alpha[m] * binomial[k];
                b[k] += (long double) c[(size_t) (N + m)] * binomial[k];
            }
        }
    }

    static bool stable (const Coeffs& c) noexcept { return dsp::hasStablePoles<DifferenceForm> (c); }

    // One sample: the input's differences and the numerator on them, the
    // output's highest difference, then each lower one summed up from it.
    template <class Value>
    static Value step (const Coeffs& c, DifferenceFormState<N, Value>& s, Value in) noexcept
    {
        const auto k = [&c] (int i) -> Value
        {
            if constexpr (std::is_same_v<Value, dsp::Pair>)
                return dsp::splat (c[(size_t) i]);
            else
                return c[(size_t) i];
        };
        Value difference = in;
        Value forward = k (N) * difference;
        for (int m = 0; m < N; ++m)
        {
            const Value next = difference - s.input[m];
            s.input[m] = difference;
            difference = next;
            forward += k (N + 1 + m) * difference;
        }
        // The lowest differences come last out of the previous sample's sums,
        // so they enter the feedback last.
        Value feedback = k (N - 1) * s.recursive[N - 1];
        for (int j = N - 2; j >= 0; --j)
            feedback += k (j) * s.recursive[j];
        Value v = forward - feedback;
        for (int j = N - 1; j >= 0; --j)
        {
            v += s.recursive[j];
            s.recursive[j] = v;
        }
        return v;
    }

    // Both channels (lanes = 2), or a mono sample in the left lane.
    template <int lanes = 2>
    static dsp::Pair run (const Coeffs& c, State& s, dsp::Pair in) noexcept
    {
        return dsp::settle<lanes> (s, step (c, s, in));
    }

    // One channel, as each lane of run.
    static double run (const Coeffs& c, DifferenceFormState<N, double>& s, double in) noexcept
    {
        const double out = step (c, s, in), magnitude = std::abs (out);
        if (magnitude < dsp::restLevel)
        {
            s.recursive.fill (0.0);
            return 0.0;
        }
        if (! (magnitude < dsp::runawayLimit))
        {
            s.clear();
            return 0.0;
        }
        return out;
    }
};

// Denominator values alpha_0 .. alpha_{N-1} in powers of e = z - 1, with
// alpha_N = 1. The state: the input products beta_m x (m = 1 .. N) of the
// last sample, and (recursive) the delayed sums.
template <int N>
struct TransposedDifferenceForm
{
    static constexpr int order = N;
    using Coeffs = DifferenceFormCoeffs<N>;
    using State = DifferenceFormState<N>;

    static Coeffs transform (const double* den, const double* num, double sampleRate) noexcept
    {
        double alpha[N + 1], beta[N + 1];
        SToZ::toForwardDifferences (den, num, N, sampleRate, alpha, beta);
        Coeffs c;
        for (int j = 0; j < N; ++j)
            c[(size_t) j] = alpha[j];
        for (int m = 0; m <= N; ++m)
            c[(size_t) (N + m)] = beta[m];
        return c;
    }

    // Every pole at z = 0, (1 + e)^N, and no numerator: passes nothing.
    static constexpr Coeffs silent() noexcept
    {
        Coeffs c {};
        double binomial = 1.0;
        for (int j = 0; j < N; ++j)
        {
            c[(size_t) j] = binomial;
            binomial = binomial * (double) (N - j) / (double) (j + 1);
        }
        return c;
    }

    // The denominator and numerator multiplied out in powers of z^-1, in
    // long double: sum alpha_k (z - 1)^k, z^N first.
    static void expand (const Coeffs& c, long double* a, long double* b) noexcept
    {
        long double power[N + 1] {}; // (z - 1)^k by ascending powers of z
        power[0] = 1.0L;
        for (int j = 0; j <= N; ++j)
            a[j] = b[j] = 0.0L;
        for (int k = 0; k <= N; ++k)
        {
            if (k > 0)
                for (int i = k; i >= 0; --i)
                    power[i] = (i > 0 ? power[i - 1] : 0.0L) - power[i];
            const long double alpha = k < N ? (long double) c[(size_t) k] : 1.0L;
            for (int i = 0; i <= k; ++i)
            {
                a[N - i] += alpha * power[i];
                b[N - i] += (long double) c[(size_t) (N + k)] * power[i];
            }
        }
    }

    static bool stable (const Coeffs& c) noexcept { return dsp::hasStablePoles<TransposedDifferenceForm> (c); }

    // One sample: y = beta_N x + s_1 and s_j <- s_j + beta_(N-j) x -
    // alpha_(N-j) y + s_(j+1), each s_j kept as r_j = s_j plus the product of
    // the last sample that it will meet, so that only the products' changes
    // enter.
    static dsp::Pair step (const Coeffs& c, State& s, dsp::Pair in) noexcept
    {
        const auto k = [&c] (int i) { return dsp::splat (c[(size_t) i]); };
        // The change of beta_m x since the last sample, m from N down.
        const auto change = [&] (int m)
        {
            const dsp::Pair product = k (N + m) * in, d = product - s.input[m - 1];
            s.input[m - 1] = product;
            return d;
        };
        dsp::Pair upper = change (N);
        const dsp::Pair out = upper + s.recursive[0];
        for (int j = 1; j < N; ++j)
        {
            const dsp::Pair lower = change (N - j);
            s.recursive[j - 1] = ((s.recursive[j - 1] + s.recursive[j]) + (upper + lower)) - k (N - j) * out;
            upper = lower;
        }
        s.recursive[N - 1] = ((s.recursive[N - 1] + k (N) * in) + upper) - k (0) * out;
        return out;
    }

    template <int lanes = 2>
    static dsp::Pair run (const Coeffs& c, State& s, dsp::Pair in) noexcept
    {
        return dsp::settle<lanes> (s, step (c, s, in));
    }
};

// The hand-over's test of a form's sets (see CoeffHandOver).
template <class Form>
struct PolesOf
{
    static bool stable (const typename Form::Coeffs& values) noexcept { return Form::stable (values); }
};
