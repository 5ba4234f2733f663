#pragma once

#include "dsp/core/StereoPair.h"
#include "dsp/modulation/OscBaseClass.h"

#include <cmath>
#include <emmintrin.h>

// The tremolos' oscillators: output 0..1, full level at phase 0 (so a cycle
// starts at full level), the waveform bent by a slope (the tremolo's Shape).
// The phase step is frequency / sample rate from calc; the base's glide is
// not used.
template <class Wave>
class PulsarLfo final : public OscBaseClass
{
public:
    PulsarLfo() { setSlope (0.0f); }

    // Stores the shape and precomputes the waveform's constants.
    void setSlope (float s)
    {
        slope = s;
        wave.setSlope (s);
    }
    float getSlope() const { return slope; }
    float getPhaseStep() const { return targetSpeed; }

    // The output at the phase, then one step on.
    float getOscSignal() override
    {
        const float out = wave.at (phase);
        step();
        return out;
    }

    // Whether the waveform is costly enough to be made in runs (fill).
    static constexpr bool fillsAhead = requires (const Wave& w, float* p) { w.onCycles (p, 1); };

    // The next n outputs, as n calls of getOscSignal give them. A costly
    // waveform (one with onCycles) takes the phases first, then runs over
    // them in a loop that carries nothing from one sample to the next, so
    // samples overlap; a cheap one is read as the phase goes.
    void fill (float* out, int n)
    {
        if constexpr (fillsAhead)
        {
            for (int i = 0; i < n; ++i)
            {
                out[i] = phase;
                step();
            }
            wave.onCycles (out, n);
        }
        else
        {
            for (int i = 0; i < n; ++i)
            {
                out[i] = wave.at (phase);
                step();
            }
        }
    }

    // The waveform alone, for any phase 0..1.
    float at (float p) const { return wave.at (p); }

    // A frequency and its phase step, computed once by an owner that drives
    // several oscillators at one frequency sample by sample.
    void setFrequencyAndStep (float hz, float phaseStep)
    {
        frequency = hz;
        targetSpeed = phaseStep;
    }
    // One step on without the output: a waveform its owner does not use now.
    void skip() { step(); }

private:
    void step()
    {
        phase += targetSpeed;
        if (phase >= 1.0f)
        {
            phase -= 1.0f;
            // A step of a cycle or more (an absurd tempo) still leaves 0..1.
            if (phase >= 1.0f)
                phase -= std::floor (phase);
        }
    }

    Wave wave;
    float slope = 0.0f;
};

namespace PulsarWaves
{
// a < b ? a : b and a > b ? a : b, lane by lane for a vector (one
// instruction for a pair). Always inlined, so no call passes a wide vector
// between code built for different processors.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpsabi"
template <class V>
[[gnu::always_inline]] inline V lower (const V& a, const V& b)
{
    return a < b ? a : b;
}
template <class V>
[[gnu::always_inline]] inline V higher (const V& a, const V& b)
{
    return a > b ? a : b;
}
[[gnu::always_inline]] inline dsp::Pair lower (const dsp::Pair& a, const dsp::Pair& b)
{
    return dsp::lowerOf (a, b);
}
[[gnu::always_inline]] inline dsp::Pair higher (const dsp::Pair& a, const dsp::Pair& b)
{
    return dsp::higherOf (a, b);
}

// cos (2 pi p) for 0 <= p < 1, within 7e-10, inline and without the
// library's cosine (its cost set the sine tremolo apart): the distance u to
// the nearest whole cycle (0 .. 1/2) gives cos (2 pi u) = sin (2 pi (1/4 - u)),
// summed as the sine's Taylor series to s^13. V is double, or dsp::Pair for
// two phases with the same arithmetic in each lane.
struct CycleCosine
{
    static constexpr int terms = 7;
    double k[terms];

    constexpr CycleCosine() : k()
    {
        const double w = 2.0 * 3.141592653589793;
        double term = w;
        for (int j = 0; j < terms; ++j)
        {
            k[j] = term;
            term = -term * w * w / (double) ((2 * j + 2) * (2 * j + 3));
        }
    }

    // Each value's phase to its cosine, step by step over all of them.
    template <class V, int count>
    [[gnu::always_inline]] void operator() (V (&v)[count]) const
    {
        V s2[count], sum[count];
        for (int i = 0; i < count; ++i)
        {
            v[i] = 0.25 - lower (1.0 - v[i], v[i]);
            s2[i] = v[i] * v[i];
            sum[i] = s2[i] * k[terms - 1] + k[terms - 2];
        }
        for (int j = terms - 3; j >= 0; --j)
            for (int i = 0; i < count; ++i)
                sum[i] = s2[i] * sum[i] + k[j];
        for (int i = 0; i < count; ++i)
        {
            // The series overshoots the extremes by a hair.
            v[i] = higher (lower (v[i] * sum[i], V {} + 1.0), V {} - 1.0);
        }
    }
};
inline constexpr CycleCosine cycleCosine;

// A raised cosine whose slope bends it: at 0.5 pure, towards 0 narrow peaks,
// towards 1 broad ones; full level and silence stay where they are.
struct BentCosine
{
    float a = 0.0f;
    void setSlope (float s);
    // 0 <= phase < 1.
    float onCycle (float phase) const
    {
        double v[1] { (double) phase };
        bent (v);
        return (float) v[0];
    }
    float at (float phase) const { return onCycle (phase - std::floor (phase)); }
    // onCycle on each of n phases in place, several at a time in vectors
    // (four doubles wide where the processor has AVX) whose arithmetic is
    // interleaved, so that their latencies overlap; the same values.
    void onCycles (float* phases, int n) const;
    // For tests: false keeps to the two-wide vectors everywhere.
    static void allowWideVectors (bool allowed);

    // Each value's phase to its output, step by step over all of them; V is
    // double or a vector of doubles, each lane with the one-value arithmetic.
    template <class V, int count>
    [[gnu::always_inline]] void bent (V (&v)[count]) const
    {
        cycleCosine (v);
        // c + a (2c^2 - 1) - a = c + 2a (c^2 - 1): three bends fix +1 and -1.
        const double twoA = 2.0 * (double) a;
        for (int b = 0; b < 3; ++b)
            for (auto& c : v)
                c = c + twoA * (c * c - 1.0);
        for (auto& c : v)
            c = 0.5 * c + 0.5;
    }
};

#pragma GCC diagnostic pop

// Full level for the share 0.15 + 0.7 s of the cycle, then nothing.
struct Pulse
{
    float duty = 0.15f;
    void setSlope (float s);
    float at (float phase) const { return phase < duty ? 1.0f : 0.0f; }
};

// Down from full level to nothing at t = 0.0002 + 0.9996 s, then back up: a
// falling sawtooth, a triangle and a rising sawtooth along the slope.
struct Triangle
{
    float lowPoint = 0.0002f, fall = 5000.0f, rise = 1.0f;
    void setSlope (float s);
    float at (float phase) const { return phase < lowPoint ? 1.0f - phase * fall : (phase - lowPoint) * rise; }
};
} // namespace PulsarWaves

using PulsarOsc = PulsarLfo<PulsarWaves::BentCosine>;
using PulsarOscSquare = PulsarLfo<PulsarWaves::Pulse>;
using PulsarOscTriangle = PulsarLfo<PulsarWaves::Triangle>;
