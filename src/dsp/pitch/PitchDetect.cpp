#include "dsp/pitch/PitchDetect.h"

#include <algorithm>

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
    float* d = difference.data();
    std::fill (difference.begin(), difference.end(), 0.0f);

    float runningSum = 0.0f;
    for (int tau = 1; tau < h; ++tau)
    {
        float sum = 0.0f;
        for (int j = 0; j < h; ++j)
        {
            const float delta = samples[j] - samples[j + tau];
            sum += delta * delta;
        }
        runningSum += sum;
        // Silent or constant so far: nothing to normalise by.
        if (runningSum == 0.0f)
            return -1.0f;
        d[tau] = sum * (float) tau / runningSum;
    }

    if (h < 3)
        return -1.0f;

    int tau = 2;
    while (tau < h && ! (d[tau] < threshold))
        ++tau;
    if (tau >= h)
        return -1.0f;

    while (tau + 1 < h && d[tau + 1] < d[tau])
        ++tau;

    if (d[tau] >= threshold)
        return -1.0f;

    float refined;
    if (tau + 1 < h)
    {
        const float s0 = d[tau - 1], s1 = d[tau], s2 = d[tau + 1];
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
