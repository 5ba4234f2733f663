#include "dsp/pitch/PitchDetect.h"

#include "dsp/core/LaneSum.h"

#include <algorithm>

namespace
{
// Sum over j < count of (x[j] - y[j])^2.
float squaredDifference (const float* x, const float* y, int count)
{
    return dsp::laneSum (x, y, count, [] (float a, float b) {
        const float delta = a - b;
        return delta * delta;
    });
}
} // namespace

PitchDetect::PitchDetect (float rate, int size, float thresholdValue)
    : windowSize (size),
      halfSize (std::max (0, size / 2)),
      difference ((size_t) std::max (1, halfSize), 0.0f),
      threshold (thresholdValue),
      sampleRate (rate)
{
}

float PitchDetect::getPitch (const float* samples)
{
    const int h = halfSize;
    if (h < 3)
        return -1.0f;
    float* d = difference.data();

    // Lags are normalised on demand: the search ends at the first dip, so a
    // high pitch costs a few lags instead of all of them.
    int computed = 0;
    float runningSum = 0.0f;
    bool silent = false;
    const auto lag = [&] (int tau)
    {
        while (computed < tau)
        {
            ++computed;
            const float sum = squaredDifference (samples, samples + computed, h);
            runningSum += sum;
            // Silent or constant: nothing to normalise by.
            if (runningSum == 0.0f)
            {
                silent = true;
                return 1.0f;
            }
            d[computed] = sum * (float) computed / runningSum;
        }
        return d[tau];
    };

    int tau = 2;
    while (tau < h && ! (lag (tau) < threshold))
    {
        if (silent)
            return -1.0f;
        ++tau;
    }
    if (silent || tau >= h)
        return -1.0f;

    while (tau + 1 < h && lag (tau + 1) < d[tau])
        ++tau;

    float refined;
    if (tau + 1 < h)
    {
        const float s0 = d[tau - 1], s1 = d[tau], s2 = lag (tau + 1);
        const float denominator = 2.0f * s1 - s2 - s0;
        if (denominator == 0.0f)
            return -1.0f;
        refined = (float) tau + (s2 - s0) / (2.0f * denominator);
    }
    else
    {
        refined = d[tau] <= d[tau - 1] ? (float) tau : (float) (tau - 1);
    }

    if (refined == -1.0f || refined == 0.0f)
        return -1.0f;
    return sampleRate / refined;
}
