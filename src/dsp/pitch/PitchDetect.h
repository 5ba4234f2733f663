#pragma once

#include <vector>

// Fundamental frequency of one analysis window by the YIN method: the
// squared-difference function over the lags, normalised by its cumulative
// mean, the first dip below an absolute threshold followed down to its local
// minimum, and a parabola through that minimum. Single precision throughout;
// lags past the one the parabola needs are never computed.
class PitchDetect
{
public:
    // windowSize: samples given to each getPitch call; at least 4 for any
    // result (smaller windows always report no pitch).
    PitchDetect (float sampleRate, int windowSize, float threshold);

    // The frequency in Hz, or -1 when there is no pitch. Reads
    // samples[0 .. 2 * (windowSize / 2) - 2]. Allocates nothing.
    float getPitch (const float* samples);

private:
    int windowSize;
    int halfSize;
    std::vector<float> difference;
    float threshold;
    float sampleRate;
};
