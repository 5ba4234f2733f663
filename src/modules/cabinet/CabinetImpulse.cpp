/*
 * Provides the arithmetic that turns recorded microphone responses into one response at the host
 * rate, plus byte-wise float access for the files. The steps build on each other: mixPositions()
 * blends six recordings into one, delayResponse() shifts it by a fraction of a sample, and
 * toHostRate() filters and resamples it. Each works on arrays of `length` samples, so whatever a
 * delay or a rate change pushes past the end is lost.
 */
#include "modules/cabinet/CabinetImpulse.h"

#include "dsp/filters/ChebyFilter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace CabinetFiles
{
float readFloat (const std::uint8_t* p) noexcept
{
    // Putting the bytes together by shifts gives the same value on any host byte order and needs
    // no alignment of p.
    const std::uint32_t bits = (std::uint32_t) p[0] | ((std::uint32_t) p[1] << 8) | ((std::uint32_t) p[2] << 16)
                               | ((std::uint32_t) p[3] << 24);
    float value;
    std::memcpy (&value, &bits, sizeof value);
    return value;
}

void writeFloat (std::uint8_t* p, float value) noexcept
{
    std::uint32_t bits;
    std::memcpy (&bits, &value, sizeof bits);
    for (int k = 0; k < 4; ++k)
        p[k] = (std::uint8_t) (bits >> (8 * k));
}
} // namespace CabinetFiles

namespace CabinetImpulse
{
double lagrange (double s0, double s1, double s2, double s3, double x) noexcept
{
    // The weights add up to 1, and x = 0 returns s0, x = 1 returns s1. Halfway, at x = 0.5, they
    // are 0.3125, 0.9375, -0.3125 and 0.0625.
    return s0 * (-(x - 1.0) * (x - 2.0) * (x - 3.0) / 6.0) + s1 * (x * (x - 2.0) * (x - 3.0) / 2.0)
           + s2 * (-x * (x - 1.0) * (x - 3.0) / 2.0) + s3 * (x * (x - 1.0) * (x - 2.0) / 6.0);
}

void mixPositions (const float* const group[6], float axis, float distance, bool inverted, double* m) noexcept
{
    const float d = distance;
    const double sign = inverted ? -1.0 : 1.0;
    if (axis < 0.5f)
    {
        const float w0 = 1.0f - 2.0f * axis, w1 = 2.0f * axis;
        for (int i = 0; i < length; ++i)
        {
            const float far = group[3][i] * w0 + group[4][i] * w1;
            const float near = group[0][i] * w0 + group[1][i] * w1;
            m[i] = sign * (double) (far * d + near * (1.0f - d));
        }
    }
    else
    {
        // Axis 0.75 gives t = 0.5, an even blend of positions 1 and 2. At exactly 0.5, t is 0 and
        // position 1 stands alone, which is where the other branch arrives too, so the sweep has
        // no jump.
        const float t = (axis - 0.5f) * 2.0f;
        const float w1 = 1.0f - t, w2 = t;
        for (int i = 0; i < length; ++i)
        {
            const float far = group[4][i] * w1 + group[5][i] * w2;
            const float near = group[1][i] * w1 + group[2][i] * w2;
            m[i] = sign * (double) (far * d + near * (1.0f - d));
        }
    }
}

namespace
{
double at (const double* signal, long index) noexcept
{
    return index >= 0 && index < length ? signal[index] : 0.0;
}

// r L(p) for p = i r, i = 0 .. length - 1.
void resample (const double* in, float r, double* out) noexcept
{
    for (int i = 0; i < length; ++i)
    {
        const double p = (double) i * (double) r;
        const double a = std::floor (p);
        const auto k = (long) a;
        // At 48 kHz r is 2, so the recording runs out at i = 4096 and zeros follow. At 192 kHz r
        // is 0.5, and only its first 4096 samples fit. The factor r offsets the changed number of
        // samples, keeping the level about the same.
        out[i] = k >= length ? 0.0
                             : (double) r * lagrange (at (in, k), at (in, k + 1), at (in, k + 2), at (in, k + 3), p - a);
    }
}

void lowPass (double* signal, float hostRate) noexcept
{
    ChebyFilter filter;
    filter.setSampleRate (hostRate);
    filter.setTipe (1.0f);
    filter.calc();
    for (int i = 0; i < length; ++i)
        filter.process (signal[i]);
}
} // namespace

void delayResponse (const double* m, float delay, double* out) noexcept
{
    float samples = delay * 96.0f;
    if (! (samples > 0.0f))
        samples = 0.0f; // a negative or non-finite delay counts as none
    const float whole = std::floor (samples);
    // 8192 samples are about 85.3 ms; from there on nothing of the response is left. Leaving here
    // also keeps a huge value away from the cast to int.
    if (whole >= (float) length)
    {
        std::fill (out, out + length, 0.0);
        return;
    }
    const int v = (int) whole;
    // The first sample handed to lagrange() is m[j - 1], hence the 1 minus the fraction. For 2.25
    // samples, v is 2 and x is 0.75, which reads m at n - 2.25; a whole delay gives x = 1 and
    // returns m[j] itself.
    const double x = 1.0 - (double) (samples - whole);
    std::fill (out, out + v, 0.0);
    for (int n = v; n < length; ++n)
    {
        const long j = n - v;
        out[n] = lagrange (at (m, j - 1), at (m, j), at (m, j + 1), at (m, j + 2), x);
    }
}

void toHostRate (double* signal96, float hostRate, double* out) noexcept
{
    const bool usable = std::isfinite (hostRate) && hostRate > 0.0f;
    if (! usable || (hostRate >= 92100.0f && hostRate <= 136200.0f))
    {
        std::copy (signal96, signal96 + length, out);
        return;
    }
    const float r = 96000.0f / hostRate;
    if (hostRate < 92100.0f)
    {
        // Content above half the lower rate would fold back during resampling, so it has to be
        // filtered out first. This overwrites the caller's signal96.
        lowPass (signal96, hostRate);
        resample (signal96, r, out);
    }
    else
    {
        resample (signal96, r, out);
        lowPass (out, hostRate);
    }
}
} // namespace CabinetImpulse
