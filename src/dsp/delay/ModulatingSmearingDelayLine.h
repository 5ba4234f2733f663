#pragma once

#include "dsp/modulation/GaussianNoise.h"
#include "dsp/delay/ModulatingDelayLine.h"

// A modulated delay whose time jitters by Gaussian noise of up to 5 % of the
// delay, low-passed at 1 Hz: a slowly wandering, smeared echo.
class ModulatingSmearingDelayLine : public ModulatingDelaySmoothed
{
public:
    // Also sets the jitter smoother to 1 Hz.
    void calc() override
    {
        ModulatingDelayBase::calc();
        tuneSmoother();
    }

    float getDelay() const { return delay.target; }

    void process (double& io, double& out, float m)
    {
        const float smeared = nextDelay();
        io = out = writeAndRead (buffer.left, io, smeared + sweep.value() * m);
        buffer.advance();
    }

    // One jitter value serves both channels.
    void process (double& left, double& right, double& outLeft, double& outRight, float mLeft, float mRight)
    {
        const float smeared = nextDelay();
        left = outLeft = writeAndRead (buffer.left, left, smeared + sweep.value() * mLeft);
        right = outRight = writeAndRead (buffer.right, right, smeared + sweep.value() * mRight);
        buffer.advance();
    }

private:
    // Advances the ramps; the current delay plus its smoothed jitter, not below 0.
    float nextDelay()
    {
        delay.advance();
        sweep.advance();
        float jitter = noise.getNoise() * delay.value() * 0.05f;
        smoother.processLP (jitter);
        const float smeared = delay.value() + jitter;
        return smeared > 0.0f ? smeared : 0.0f;
    }

    GaussianNoise noise;
};
