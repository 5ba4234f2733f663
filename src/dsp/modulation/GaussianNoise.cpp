#include "dsp/modulation/GaussianNoise.h"

#include <algorithm>
#include <cmath>

int32_t GaussianNoise::nextState()
{
    // state * 48271 mod (2^31 - 1) without overflow (Schrage).
    constexpr int32_t modulus = 2147483647, multiplier = 48271, quotient = 44488, remainder = 3399;
    int32_t next = multiplier * (state % quotient) - remainder * (state / quotient);
    if (next < 0)
        next += modulus;
    state = next;
    return next;
}

float GaussianNoise::getNoise()
{
    // Marsaglia's polar method: two deviates per accepted pair.
    float deviate;
    if (hasCachedDeviate)
    {
        hasCachedDeviate = false;
        deviate = cachedDeviate;
    }
    else
    {
        constexpr float twoToMinus31 = 4.656612873077392578125e-10f;
        float a, b, s;
        do
        {
            a = 2.0f * (float) (nextState() - 1) * twoToMinus31 - 1.0f;
            b = 2.0f * (float) (nextState() - 1) * twoToMinus31 - 1.0f;
            s = a * a + b * b;
        } while (s > 1.0f || s == 0.0f);
        const float f = std::sqrt (-2.0f * std::log (s) / s);
        cachedDeviate = b * f;
        hasCachedDeviate = true;
        deviate = a * f;
    }
    return std::clamp (deviate * scale + mean, -1.0f, 1.0f);
}
