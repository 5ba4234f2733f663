#pragma once

#include "dsp/core/DspCommon.h"
#include "dsp/core/ModuleBase.h"

// A one-pole DC blocker: y = c (y1 + x - x1), c = 1 / (2 pi fc / fs + 1),
// its state kept in double per channel.
class HighPass : public ModuleBase
{
public:
    float cutoffHz = 5.0f;

    void calc() override { coefficient = 1.0 / (6.283185307179586 * (double) cutoffHz / (double) sampleRate + 1.0); }
    void resetBuffer() override { lastOutL = lastOutR = lastInL = lastInR = 0.0; }
    void resetCoeffs() override {}

    void process (double& x) override { x = step (x, lastOutL, lastInL); }
    void process (double& l, double& r) override
    {
        l = step (l, lastOutL, lastInL);
        r = step (r, lastOutR, lastInR);
    }

private:
    double step (double x, double& lastOut, double& lastIn) const
    {
        const double y = dsp::denormalGuard (coefficient * (lastOut + x - lastIn));
        lastOut = y;
        lastIn = x;
        return y;
    }

    double coefficient = 1.0;
    double lastOutL = 0.0, lastOutR = 0.0, lastInL = 0.0, lastInR = 0.0;
};
