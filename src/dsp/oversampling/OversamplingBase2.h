#pragma once

#include "dsp/core/DspBase.h"
#include "dsp/core/DspCommon.h"
#include "dsp/core/StereoPair.h"

#include <algorithm>
#include <iterator>
#include <utility>

// The fixed 14th-order elliptic low-pass pair (interpolation and decimation)
// of the oversampled stages, run as a gain and seven second-order sections: a
// single direct form of that order loses most of double precision at factor
// 8. The zeros lie on the unit circle, so each section's numerator is
// 1 + c1 z^-1 + z^-2.
namespace Oversampling
{
constexpr int numSections = 7;

struct Section
{
    double c1, a1, a2;
};

struct Coefficients
{
    double gain = 0.0;
    Section s[numSections] {};
};

// Stored values are flushed of denormals once every flushInterval steps of
// a filter, not at each step: the flush stays off the recursion, so that
// consecutive steps overlap, and from a flushed value (zero, or at least
// 1e-36) no section decays to a denormal within that many steps (the
// fastest decays by 0.39 a step). A multiple of every factor, so that a flush
// falls between host samples.
constexpr int flushInterval = 256;

// The two previous values at each joint of the cascade: the filter's scaled
// input (joint 0) and each section's output (joint k for section k, so joint
// numSections is the filter's). The two rows take turns as the newer one, so
// a step writes each joint once and moves nothing. Value is double, or
// dsp::Pair for two signals at once.
template <class Value>
struct FilterStateOf
{
    Value row[2][numSections + 1] {};
    int newer = 0;
    int stepsSinceFlush = 0;
};
using FilterState = FilterStateOf<double>;
// Lane 0 left or mono (a mono sample runs with a silent right lane), lane 1 right.
using PairFilterState = FilterStateOf<dsp::Pair>;

// Factors 2, 4 and 8, written by tools/filter-designs.
extern const Coefficients designedSets[3];

// The set of power 1, 2 or 3; all zeros for any other power.
Coefficients coefficientsFor (int power);

// The power a host rate allows for a requested one (x8 up to 68100 Hz, x4 up
// to 136200 Hz, x2 up to 272400 Hz, none above).
int cappedPower (int requestedPower, double baseRate);

// One step on a state's rows: h1 the newer, h2 the older, which takes this
// step's values; nothing flushed. A sample runs through the cascade with one
// addition a section: each section's share of its past is summed while the
// previous section works (the newest output's term last, as it is the last to
// be ready). The coefficients are a Coefficients or the same values in
// pairs: each lane does the arithmetic of the one-value step.
template <bool zeroInput, class C, class Value>
[[gnu::always_inline]] inline Value step (const C& c, const Value* h1, Value* h2, Value x)
{
    x = zeroInput ? Value {} : x * c.gain;
    for (int k = 0; k < numSections; ++k)
    {
        const auto& q = c.s[k];
        const Value past = (q.c1 * h1[k] + h2[k] - q.a2 * h2[k + 1]) - q.a1 * h1[k + 1];
        h2[k] = x;
        x = x + past;
    }
    h2[numSections] = x;
    return x;
}

template <class Value>
void flush (FilterStateOf<Value>& s)
{
    for (auto& row : s.row)
        for (auto& v : row)
            v = dsp::denormalGuard (v);
    s.stepsSinceFlush = 0;
}

// One step of the filter; the output has denormals flushed.
template <bool zeroInput = false, class Value>
[[gnu::always_inline]] inline Value filter (const Coefficients& c, FilterStateOf<Value>& s, Value x)
{
    x = step<zeroInput> (c, s.row[s.newer], s.row[s.newer ^ 1], x);
    s.newer ^= 1;
    if (++s.stepsSinceFlush >= flushInterval)
        flush (s);
    return dsp::denormalGuard (x);
}

// A step whose input is one of the zeros inserted between host samples.
template <class Value>
Value filterZero (const Coefficients& c, FilterStateOf<Value>& s)
{
    return filter<true> (c, s, Value {});
}

// The filters over runs of sub-samples, step for step what filter gives (the
// same values, the same flushes), with the states' joints held in registers.
// A run holds whole host samples: count host samples are count << power
// sub-samples.

// Interpolation: each host sample times the factor (and an input gain, the
// two multiplied first), then its inserted zeros, into out (one channel:
// lane 0 of s).
void upsample (const Coefficients& c, PairFilterState& s, int power, int count, const float* in, double* out,
               double inputGain = 1.0);
void upsample (const Coefficients& c, PairFilterState& s, int power, int count, const float* left, const float* right,
               double* outLeft, double* outRight, double inputGain = 1.0);

// Decimation in place: the output at each host sample's first sub-sample
// replaces it; the others are spent.
void downsample (const Coefficients& c, PairFilterState& s, int power, int count, double* subSamples);
void downsample (const Coefficients& c, PairFilterState& s, int power, int count, double* left, double* right);

// One channel's decimation of a run (count host samples) and interpolation of
// the next nextCount (at most count) host samples, side by side in the two
// lanes of each step: lane 0 of each state.
void downsampleWhileUpsampling (const Coefficients& c, PairFilterState& down, PairFilterState& up, int power,
                                int count, double* subSamples, int nextCount, const float* next, double* nextRun,
                                double inputGain = 1.0);

// Whether the walks (one channel and two) run their version compiled for AVX, which
// gives the same values: on every processor that has it, unless a test
// turned it off (false runs the portable version everywhere).
bool wideVectorsInUse() noexcept;
void allowWideVectors (bool allowed) noexcept;

// How a block's host samples enter and leave the runs: each host sample
// times inputGain (in double) heads its sub-samples; the first sub-sample's
// result, rounded to float and times gain, replaces it or is added to it.
struct BlockEnds
{
    double inputGain = 1.0;
    float gain = 1.0f;
    bool addsInput = false;

    float out (float input, double first) const
    {
        const float y = (float) first * gain;
        return addsInput ? input + y : y;
    }
};

// A block of one channel in place, in pieces whose sub-samples fill a run:
// each piece is interpolated into a run, chain (run) walks it, and the
// decimated first sub-sample of each host sample gives that host sample's
// output (BlockEnds). The two runs take turns: the decimation of
// one piece shares its steps with the interpolation of the next.
template <class Run, class Chain>
void walkBlock (const Coefficients& c, PairFilterState& up, PairFilterState& down, int power, Run (&runs)[2], int n,
                const BlockEnds& ends, Chain&& chain, float* x)
{
    const int factor = 1 << power;
    // Half a run a piece: only the first piece's interpolation and the last
    // one's decimation run unpaired.
    const int piece = std::max (1, (int) std::size (runs[0].v) / factor / 2);
    Run* current = &runs[0];
    Run* following = &runs[1];
    int count = std::min (piece, n);
    upsample (c, up, power, count, x, current->v, ends.inputGain);
    for (int start = 0; start < n;)
    {
        current->n = count * factor;
        chain (*current);
        const int next = start + count, nextCount = std::min (piece, n - next);
        if (nextCount > 0)
            downsampleWhileUpsampling (c, down, up, power, count, current->v, nextCount, x + next, following->v,
                                       ends.inputGain);
        else
            downsample (c, down, power, count, current->v);
        for (int i = 0; i < count; ++i)
            x[start + i] = ends.out (x[start + i], current->v[i * factor]);
        std::swap (current, following);
        start = next;
        count = nextCount;
    }
}

// Two channels, both lanes of each step (the left channel in the first run).
template <class Run, class Chain>
void walkBlock (const Coefficients& c, PairFilterState& up, PairFilterState& down, int power, Run (&runs)[2], int n,
                const BlockEnds& ends, Chain&& chain, float* left, float* right)
{
    const int factor = 1 << power;
    const int piece = (int) std::size (runs[0].v) / factor;
    for (int start = 0; start < n; start += piece)
    {
        const int count = std::min (piece, n - start);
        upsample (c, up, power, count, left + start, right + start, runs[0].v, runs[1].v, ends.inputGain);
        runs[0].n = runs[1].n = count * factor;
        chain (runs[0], runs[1]);
        downsample (c, down, power, count, runs[0].v, runs[1].v);
        for (int i = 0; i < count; ++i)
        {
            left[start + i] = ends.out (left[start + i], runs[0].v[i * factor]);
            right[start + i] = ends.out (right[start + i], runs[1].v[i * factor]);
        }
    }
}
} // namespace Oversampling

// Second base of a stage that runs its nonlinear chain at 2, 4 or 8 times the
// host rate.
class OversamplingBase2
{
public:
    OversamplingBase2() = default;
    virtual ~OversamplingBase2() = default;

    virtual void resetOversampling()
    {
        resetOversamplingBuffer();
        resetOversamplingCoeffs();
    }
    virtual void resetOversamplingBuffer();
    virtual void resetOversamplingCoeffs() {}
    // Out-of-range requests are held to 0..3.
    virtual void setNumOfOversampling (int power);
    virtual void calcOversampling();
    // Loads the set of the requested power and restarts the filters from silence.
    virtual void recalcOversamplingCoeffs();

    void setOversamplingSampleRate (float rate) { baseRate = rate; }

    void preProcessFilter (double& x)
    {
        if (active)
            x = Oversampling::filter (coeffs, interpolation, dsp::Pair { x, 0.0 })[0];
    }
    void preProcessFilter (double& left, double& right)
    {
        if (active)
            dsp::split (Oversampling::filter (coeffs, interpolation, dsp::Pair { left, right }), left, right);
    }
    void postProcessFilter (double& x)
    {
        if (active)
            x = Oversampling::filter (coeffs, decimation, dsp::Pair { x, 0.0 })[0];
    }
    void postProcessFilter (double& left, double& right)
    {
        if (active)
            dsp::split (Oversampling::filter (coeffs, decimation, dsp::Pair { left, right }), left, right);
    }

    // A block of one channel or two in place through interpolation, chain and
    // decimation (Oversampling::walkBlock), in two runs of sub-samples (a type
    // with an array v and a count n): chain takes the run of each channel.
    // The decimated outputs are rounded to float and multiplied by gain.
    template <class Run, class Chain, class... F>
    void processOversampledBlock (Run (&runs)[2], int n, float gain, Chain&& chain, F*... x)
    {
        processOversampledBlock (runs, n, Oversampling::BlockEnds { 1.0, gain }, chain, x...);
    }
    // The same with an input gain and the output form of ends.
    template <class Run, class Chain, class... F>
    void processOversampledBlock (Run (&runs)[2], int n, const Oversampling::BlockEnds& ends, Chain&& chain, F*... x)
    {
        if (active)
        {
            Oversampling::walkBlock (coeffs, interpolation, decimation, activePower, runs, n, ends, chain, x...);
            return;
        }
        const int piece = (int) std::size (runs[0].v);
        for (int start = 0; start < n; start += piece)
        {
            const int count = std::min (piece, n - start);
            [&]<size_t... c> (std::index_sequence<c...>)
            {
                for (int i = 0; i < count; ++i)
                    ((runs[c].v[i] = (double) x[start + i] * ends.inputGain), ...);
                ((runs[c].n = count), ...);
                chain (runs[c]...);
                for (int i = 0; i < count; ++i)
                    ((x[start + i] = ends.out (x[start + i], runs[c].v[i])), ...);
            }(std::index_sequence_for<F...> {});
        }
    }

    // One host sample through interpolation, chain and decimation: the chain
    // (a callable taking double&) runs once per sub-sample, the first
    // sub-sample's output is kept.
    template <typename Chain>
    void processOversampled (double& x, Chain&& chain)
    {
        const int factor = 1 << activePower;
        double kept = x * (double) factor;
        preProcessFilter (kept);
        chain (kept);
        postProcessFilter (kept);
        for (int k = 1; k < factor; ++k)
        {
            // The interpolation filter's input is an inserted zero.
            double v = Oversampling::filterZero (coeffs, interpolation)[0];
            chain (v);
            postProcessFilter (v);
        }
        x = kept;
    }

    int getNumOfOversampling() const { return requestedPower; }
    int getActiveOversampling() const { return activePower; }
    bool isOversamplingActive() const { return active; }
    float getOversampledRate() const { return oversampledRate; }

protected:
    int requestedPower = 0;
    int activePower = 0;
    bool active = false;
    float baseRate = 0.0f;
    float oversampledRate = 44100.0f;
    Oversampling::Coefficients coeffs;
    Oversampling::PairFilterState interpolation, decimation;
};

// Gives a dry or parallel signal the delay and phase of an oversampled stage:
// the same two filters with nothing between them.
class OversamplingAlignment : public FxModuleBase
{
public:
    OversamplingAlignment() = default;

    void setOversampling (int power) { requestedPower = power; }
    void calc() override { calcOversampling(); }
    void resetBuffer() override;
    // Leaves the block unusable (silent) until the next calc.
    void resetCoeffs() override { coeffs = {}; }

    void process (float* samples, int count) override;
    void process (float* left, float* right, int count) override;

    void preProcessFilter (double& x) { x = Oversampling::filter (coeffs, interpolation, dsp::Pair { x, 0.0 })[0]; }
    void preProcessFilter (double& left, double& right)
    {
        dsp::split (Oversampling::filter (coeffs, interpolation, dsp::Pair { left, right }), left, right);
    }
    void postProcessFilter (double& x) { x = Oversampling::filter (coeffs, decimation, dsp::Pair { x, 0.0 })[0]; }
    void postProcessFilter (double& left, double& right)
    {
        dsp::split (Oversampling::filter (coeffs, decimation, dsp::Pair { left, right }), left, right);
    }

    int getActiveOversampling() const { return activePower; }

private:
    void calcOversampling();

    int requestedPower = 0;
    int activePower = 0;
    Oversampling::Coefficients coeffs;
    Oversampling::PairFilterState interpolation, decimation;
};
