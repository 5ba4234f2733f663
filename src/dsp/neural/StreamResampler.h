#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace neural
{
// Evaluates a stream of samples at any (fractional) time through a
// Kaiser-windowed sinc low-pass that cuts at the Nyquist frequency of the
// lower of two rates: band-limited resampling by any ratio. The stream's
// sample k sits at time k; samples before 0 are zero.
class StreamResampler
{
public:
    // Half the kernel's length, in samples of the lower rate.
    static constexpr int halfTaps = 64;

    // streamRate: the rate of the samples pushed; otherRate: the rate it is
    // converted from or to. `keepBehind` and `maxPush` size the history.
    void prepare (double streamRate, double otherRate, int keepBehind, int maxPush);
    void clear();

    void push (const float* samples, int count) noexcept;
    std::int64_t pushed() const noexcept { return base + (std::int64_t) length; }

    // Half the kernel's reach, in stream samples.
    double reach() const noexcept { return halfWidth; }

    // The filtered stream at time t; needs samples up to t + reach() + 2 pushed.
    float valueAt (double t) const noexcept;

    // Whole-number rates: times q * step, step = stepNumerator / stepDenominator,
    // fall on stepDenominator phases of one sample, each with its own
    // precomputed taps. False (and nothing changes) when the rates are not
    // whole numbers or need too many phases.
    bool usePhases (std::int64_t stepNumerator, std::int64_t stepDenominator);
    bool hasPhases() const noexcept { return phases > 0; }
    // The filtered stream at time q * step (after usePhases).
    float valueAtStep (std::int64_t q) const noexcept;

    // Forgets samples older than t - reach() - 3.
    void discardBefore (double t) noexcept;

private:
    std::vector<float> table; // kernel against distance, in lower-rate samples
    double tableScale = 0.0;  // table steps per stream sample of distance
    double halfWidth = 0.0;
    float gain = 1.0f;
    std::vector<float> bank; // phases x phaseTaps
    std::int64_t phases = 0, stepNum = 1;
    int phaseTaps = 0, phaseLead = 0; // taps from floor(t) - phaseLead
    double ratio = 1.0;
    std::vector<float> history;
    std::int64_t base = 0; // stream index of history[0]
    std::size_t length = 0;
};
} // namespace neural
