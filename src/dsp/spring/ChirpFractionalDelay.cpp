/*
 * Delays each channel by whole samples in a ring, then by the remaining fraction through a
 * first-order all-pass. setFractionalDelay computes both parts and step applies them to one
 * channel. The channels share the write position, so process moves it on only after the last step.
 */
#include "dsp/spring/ChirpFractionalDelay.h"

#include "dsp/core/DspCommon.h"

#include <algorithm>
#include <cmath>

ChirpFractionalDelay::ChirpFractionalDelay()
{
    for (auto& b : buffers)
        b.assign (bufferSize, 0.0);
}

void ChirpFractionalDelay::setFractionalDelay (float m, float k, float a, float f)
{
    const double w = 6.283185307179586 * (double) f / (double) sampleRate;
    const float aSquared = a * a;
    const float stretched = m * k;
    double tau = (double) (1.0f - aSquared) * (double) stretched
                 / (1.0 + 2.0 * (double) a * std::cos ((double) k * w) + (double) aSquared);
    // Negated so that NaN, which fails the comparison, becomes 0 as well.
    if (! (tau >= 0.0))
        tau = 0.0;
    tau = std::min (tau, (double) (bufferSize - 1));

    delay = (int) std::floor (tau);
    const double d = tau - delay;
    const double c = std::cos (w);
    // At low f, c nears 1 and this tends to (1 - d) / (1 + d): d = 0.5 gives 1/3.
    eta = (std::sqrt (d * d * c * c + 1.0 - d * d) - d * c) / (d + 1.0);
}

void ChirpFractionalDelay::resetBuffer()
{
    for (auto& b : buffers)
        std::fill (b.begin(), b.end(), 0.0);
    writePosition = 0;
    states[0] = states[1] = 0.0;
}

void ChirpFractionalDelay::resetReach()
{
    // Set the delay before this: a longer one set afterwards would read slots left uncleared here.
    for (auto& b : buffers)
        std::fill (b.end() - (delay + 1), b.end(), 0.0);
    writePosition = 0;
    states[0] = states[1] = 0.0;
}

void ChirpFractionalDelay::resetCoeffs()
{
    delay = 0;
    eta = (double) -0.6f;
}

double ChirpFractionalDelay::step (double x, double* buffer, double& state) const
{
    constexpr int mask = bufferSize - 1;
    // Stored before the read, because a delay of 0 reads this same slot.
    buffer[writePosition] = x;
    const double v = buffer[(writePosition - delay) & mask];
    const double u = dsp::denormalGuard (v - eta * state);
    const double y = eta * u + state;
    state = u;
    return y;
}

void ChirpFractionalDelay::process (double& sample)
{
    sample = step (sample, buffers[0].data(), states[0]);
    writePosition = (writePosition + 1) & (bufferSize - 1);
}

void ChirpFractionalDelay::process (double& left, double& right)
{
    left = step (left, buffers[0].data(), states[0]);
    right = step (right, buffers[1].data(), states[1]);
    writePosition = (writePosition + 1) & (bufferSize - 1);
}
