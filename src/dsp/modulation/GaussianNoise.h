#pragma once

#include <cstdint>

// Gaussian noise (mean 0, deviation 0.5) clamped to -1..+1, from a generator
// of its own: every instance produces the same repeatable sequence, and no
// shared library state is touched on the audio thread.
class GaussianNoise
{
public:
    float getNoise();

private:
    // The minimal-standard multiplicative generator, 1 .. 2^31 - 2.
    int32_t nextState();

    int32_t state = 1;
    float mean = 0.0f;
    float scale = 0.5f;
    float cachedDeviate = 0.0f;
    bool hasCachedDeviate = false;
};
