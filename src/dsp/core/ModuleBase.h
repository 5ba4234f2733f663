#pragma once

#include "dsp/core/DspBase.h"

// Per-sample processing in place: a stage replaces the sample it is given.
class ModuleBase : public DspBase
{
public:
    ModuleBase() { name = "ModuleBase"; }

    virtual void process (double& sample) = 0;
    // The two channels keep separate state and share the coefficients.
    virtual void process (double& left, double& right) = 0;
};

// A second per-sample root outside DspBase: only a sample rate.
class CommonBase
{
public:
    virtual ~CommonBase() = default;

    virtual void setSampleRate (float rate) { sampleRate = rate; }
    virtual void reset() {}
    virtual void process (double& sample) = 0;
    virtual void process (double& left, double& right) = 0;

    float getSampleRate() const { return sampleRate; }

protected:
    float sampleRate = 44100.0f;
};
