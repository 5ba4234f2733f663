#pragma once

#include "dsp/delay/ModulatingDelayLine.h"

// A tape echo: a new delay glides over three periods of itself (the pitch
// bends like a tape speed change), and a wow input of -1 .. 1 bends the
// delay by up to 2 %, low-passed at 1 Hz.
class ModulatingTapeDelayLine : public ModulatingDelaySmoothed
{
public:
    // Restarts writing at slot 0 and both glides; the wow smoother at 1 Hz.
    void calc() override;

    // At most the maximum, at least 1 / rate (taken as milliseconds).
    void setDelay (float ms);
    float getDelay() const { return delay.target; }
    // Starts a glide of three periods of the new delay (none below a sample).
    void calcDelay();
    void forceCalcParams();

    void process (double& io, double& out, float m, float wow)
    {
        const float bent = nextDelay (wow);
        io = out = writeAndRead (buffer.left, io, bent + sweep.value() * m);
        buffer.advance();
    }

    // One wow value and one filtered offset serve both channels.
    void process (double& left, double& right, double& outLeft, double& outRight, float mLeft, float mRight, float wow)
    {
        const float bent = nextDelay (wow);
        left = outLeft = writeAndRead (buffer.left, left, bent + sweep.value() * mLeft);
        right = outRight = writeAndRead (buffer.right, right, bent + sweep.value() * mRight);
        buffer.advance();
    }

private:
    // Advances the glides; the delay bent by the smoothed wow, not below 0.
    float nextDelay (float wow)
    {
        if (delay.advance())
            wowDepth = delay.value() * 0.02f;
        sweep.advance();
        float offset = wow * wowDepth;
        smoother.processLP (offset);
        const float bent = delay.value() + offset;
        effectiveDelay = bent > 0.0f ? bent : 0.0f;
        return effectiveDelay;
    }

    float effectiveDelay = 0.0f;
    float wowDepth = 0.0f;
};
