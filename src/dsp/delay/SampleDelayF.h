#pragma once

#include "dsp/delay/DelayBuffer.h"
#include "dsp/core/ModuleBase.h"

// A fractional delay in samples, up to a maximum fixed at construction, that
// glides linearly to each new delay over the rate band's long ramp.
class SampleDelayF : public ModuleBase
{
public:
    explicit SampleDelayF (int maxDelayMs) : maxDelay ((float) maxDelayMs) {}

    // Resizes the buffers (zeroed). The delay in samples is not rescaled:
    // call setDelay again.
    void setSampleRate (float rate) override;
    void resetBuffer() override;
    void resetCoeffs() override {}

    // Limited to 0 .. the buffer's last slot (a NaN counts as 0).
    void setDelay (float ms);

    void process (double& x) override
    {
        const Taps taps = nextTaps();
        buffer.left[(size_t) buffer.writeIndex] = x;
        x = taps.read (buffer.left);
        buffer.advance();
    }

    void process (double& left, double& right) override
    {
        const Taps taps = nextTaps();
        const auto i = (size_t) buffer.writeIndex;
        buffer.left[i] = left;
        buffer.right[i] = right;
        left = taps.read (buffer.left);
        right = taps.read (buffer.right);
        buffer.advance();
    }

private:
    struct Taps
    {
        int newer;
        int older;
        double f;

        double read (const std::vector<double>& channel) const
        {
            return (1.0 - f) * channel[(size_t) newer] + f * channel[(size_t) older];
        }
    };

    // Advances the glide and finds the two slots around the current delay.
    Taps nextTaps()
    {
        if (delay.target != lastTarget)
        {
            delay.start();
            lastTarget = delay.target;
        }
        delay.advance();
        // The delay never leaves 0 .. N - 1; wrapIndex keeps both slots
        // inside the buffer even if rounding were to carry it past an end.
        const float current = delay.value();
        const float whole = std::floor (current);
        const int k = (int) whole;
        return { buffer.wrapIndex (buffer.writeIndex - k), buffer.wrapIndex (buffer.writeIndex - k - 1),
                 (double) (current - whole) };
    }

    float maxDelay;
    float requestedDelay = 0.0f;
    float lastTarget = 0.0f;
    // In samples.
    DelayRamp delay;
    DelayBuffer buffer;
};
