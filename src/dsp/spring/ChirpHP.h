/*
 * Filters one or two channels with shared coefficients and a separate history for each. setFreq
 * only stores the frequency, which takes effect at the next calc. Resetting clears the histories
 * and keeps the coefficients.
 */
#pragma once

#include "dsp/core/DspCommon.h"
#include "dsp/core/ModuleBase.h"

#include <cmath>

// First-order high-pass y = b0 x - b1 x[n-1] + t y[n-1] with b0 = b1, so DC
// is removed exactly. The springs use it at 40 Hz.
class ChirpHP : public ModuleBase
{
public:
    // Without this the coefficients would stay 0 and the output silent.
    ChirpHP() { calc(); }

    void setFreq (float hz) { frequency = hz; }

    void calc() override
    {
        // For frequencies between 0 and fs / 2 the pole t lies inside -1 .. 1, so the recursion
        // decays: 40 Hz at 48 kHz gives t = 0.9948 and b0 = 0.9974.
        t = std::tan (3.141592653589793 / 4.0 - 3.141592653589793 * (double) frequency / (double) sampleRate);
        b0 = b1 = (1.0 + t) / 2.0;
    }

    void reset() override { resetBuffer(); }

    void resetBuffer() override
    {
        for (auto& s : states)
            s = {};
    }

    void process (double& sample) override { sample = step (sample, states[0]); }

    void process (double& left, double& right) override
    {
        left = step (left, states[0]);
        right = step (right, states[1]);
    }

    double getB0() const { return b0; }
    double getB1() const { return b1; }

private:
    struct State
    {
        double x1 = 0.0, y1 = 0.0;
    };

    double step (double x, State& s) const
    {
        const double y = dsp::denormalGuard (b0 * x - b1 * s.x1 + t * s.y1);
        s.x1 = x;
        s.y1 = y;
        return y;
    }

    float frequency = 40.0f;
    double b0 = 0.0, b1 = 0.0;
    double t = 0.0;
    State states[2];
};
