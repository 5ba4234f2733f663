#pragma once

#include "dsp/core/DspBase.h"
#include "dsp/nonlinear/OpampLimiter.h"

// The op-amp limiter as a block stage of a pedal's chain at the host rate
// (between two filter stages, where no oversampling surrounds it): each
// sample widened to double, limited, rounded back to float. No state, no
// coefficients.
class OpampLimiterStage : public FxModuleBase
{
public:
    void process (float* block, int n) override
    {
        for (int i = 0; i < n; ++i)
            block[i] = (float) OpampLimiter::limit ((double) block[i]);
    }
    void process (float* left, float* right, int n) override
    {
        process (left, n);
        process (right, n);
    }
};
