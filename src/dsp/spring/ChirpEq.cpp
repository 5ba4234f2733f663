#include "dsp/spring/ChirpEq.h"

#include "dsp/core/DspCommon.h"

#include <algorithm>
#include <cmath>

void ChirpEq::setSampleRate (float fs)
{
    ModuleBase::setSampleRate (fs);
    // The mode follows the rate both ways: a host that moves from 32 kHz to
    // 48 kHz gets the dispersive resonator back.
    fallback = fs < 34050.0f;
}

void ChirpEq::setFc (float hz)
{
    fc = hz;
    k = 0.5f * sampleRate / fc;
}

void ChirpEq::calc()
{
    // The read offset K1 - 1 must stay within 1 .. 63 samples of the
    // 64-sample buffers (at 2.5 and 65.5 the rounding would leave it).
    const float stretch = k >= 2.5f ? std::min (k, 65.5f) : 2.5f;
    k1 = std::clamp ((int) std::nearbyint (stretch) - 1, 2, bufferSize);

    // A bandwidth too wide for the stretch (B K > 0.64 fs) or negative would
    // put the poles outside the unit circle: the radius stays within +-0.99.
    const float r = std::clamp (1.0f - 3.1415927f * bandwidth * stretch / sampleRate, -0.99f, 0.99f);
    const float theta = 6.2831855f * fpeak * stretch / sampleRate;
    const float c = std::cos (theta);
    c1 = (double) (-2.0f * r * ((1.0f + r * r) / (2.0f * r)) * c);
    c2 = (double) (r * r);
    gain = (1.0 - (double) (r * r)) * 0.5;
    const double d = (double) stretch - (double) k1;
    eta = (1.0 - d) / (1.0 + d);

    const float m = std::exp (-6.2831855f * bandwidth / sampleRate);
    b0 = (double) (1.0f - m);
    a1 = (double) -m;
}

void ChirpEq::resetBuffer()
{
    for (auto& ch : channels)
        ch = {};
    position = 0;
}

double ChirpEq::run (double x, Channel& ch) const
{
    if (fallback)
    {
        ch.lowPass = dsp::denormalGuard (b0 * x - a1 * ch.lowPass);
        return ch.lowPass;
    }

    const int i = position;
    const int r = (position - k1 + 1) & (bufferSize - 1);

    // All-pass (eta + z^-1) / (1 + eta z^-1) with one more sample of delay:
    // with the read offset K1 - 1 the stage delays by K.
    auto stage = [this] (double v, double* s) {
        const double u = dsp::denormalGuard (v - eta * s[0]);
        const double out = eta * s[0] + s[1];
        s[1] = s[0];
        s[0] = u;
        return out;
    };

    const double xK = stage (ch.input[r], ch.allpass[0]);
    ch.delayedInput[i] = xK;
    const double x2K = stage (ch.delayedInput[r], ch.allpass[1]);
    const double yK = stage (ch.output[r], ch.allpass[2]);
    ch.delayedOutput[i] = yK;
    const double y2K = stage (ch.delayedOutput[r], ch.allpass[3]);

    const double y = dsp::denormalGuard (gain * (x - x2K) - c1 * yK - c2 * y2K);
    ch.input[i] = x;
    ch.output[i] = y;
    return y;
}

void ChirpEq::process (double& sample)
{
    sample = run (sample, channels[0]);
    position = (position + 1) & (bufferSize - 1);
}

void ChirpEq::process (double& left, double& right)
{
    left = run (left, channels[0]);
    right = run (right, channels[1]);
    position = (position + 1) & (bufferSize - 1);
}
