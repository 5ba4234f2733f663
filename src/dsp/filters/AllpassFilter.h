#pragma once

#include "dsp/core/DspCommon.h"

// First-order all-pass (g - z^-1) / (1 - g z^-1): the phaser stage. Unity
// gain at every frequency for |g| < 1; the phase turns from 180 degrees at DC
// to 0 at Nyquist, passing 90 where tan (w / 2) = (1 - g) / (1 + g).
class AllpassFilter
{
public:
    void setGainCoeff (float gain) { g = gain; }
    void resetCoeffs() { g = 0.0f; }

    void resetBuffer()
    {
        x1 = 0.0;
        x2 = 0.0;
        y1 = 0.0;
        y2 = 0.0;
    }

    void process (double& sample) { sample = step (sample, x1, y1); }

    void process (double& left, double& right)
    {
        left = step (left, x1, y1);
        right = step (right, x2, y2);
    }

private:
    double step (double x, double& xPrev, double& yPrev) const
    {
        // The histories' part first: in a chain of stages the sample from the
        // stage before then waits for one product and one sum, not two sums.
        const double y = dsp::denormalGuard (((double) g * yPrev - xPrev) + (double) g * x);
        xPrev = x;
        yPrev = y;
        return y;
    }

    float g = 0.0f;
    double x1 = 0.0;
    double x2 = 0.0;
    double y1 = 0.0;
    double y2 = 0.0;
};
