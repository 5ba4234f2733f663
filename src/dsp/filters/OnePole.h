#pragma once

#include "dsp/core/DspCommon.h"
#include "dsp/core/ModuleBase.h"
#include "dsp/core/StereoPair.h"

#include <cmath>

// One-pole low-pass with the exponential coefficient map p = exp(-2 pi f / fs).
// The high-pass output is the input minus the low-pass, so both outputs of
// one object always add up to the input. Owners set the frequency and call
// calc before processing; calc and process belong to the same thread.
class OnePole : public ModuleBase
{
public:
    void setFrequency (float hz) { frequency = hz; }

    void resetBuffer() override
    {
        state1 = 0.0;
        state2 = 0.0;
    }

    // The low-pass is silent and the high-pass passes the input until calc.
    void resetCoeffs() override
    {
        b0 = 0.0;
        a1 = 0.0;
    }

    void calc() override
    {
        const double p = std::exp (-6.283185307179586 * (double) frequency / (double) sampleRate);
        b0 = 1.0 - p;
        a1 = -p;
    }

    // Both states mirrored about a value (each becomes 2 centre - state): a
    // smoothed control whose sense turns round keeps its place.
    void mirrorStates (double centre)
    {
        state1 = 2.0 * centre - state1;
        state2 = 2.0 * centre - state2;
    }

    void process (double& sample) override { processLP (sample); }
    void process (double& left, double& right) override { processLP (left, right); }

    void processLP (double& sample) { sample = lowPass (sample, state1); }
    void processHP (double& sample) { sample -= lowPass (sample, state1); }

    void processLP (double& left, double& right)
    {
        left = lowPass (left, state1);
        right = lowPass (right, state2);
    }

    void processHP (double& left, double& right)
    {
        left -= lowPass (left, state1);
        right -= lowPass (right, state2);
    }

    // Both channels in the lanes of a pair (lane 0 left): each lane does the
    // arithmetic of its channel.
    void processLP (dsp::Pair& x) { x = lowPass (x); }
    void processHP (dsp::Pair& x) { x -= lowPass (x); }

    // Float forms of the low-pass: the state stays in double.
    void processLP (float& sample) { sample = (float) lowPass ((double) sample, state1); }
    void process (float& sample) { processLP (sample); }

    void processLP (float& left, float& right)
    {
        left = (float) lowPass ((double) left, state1);
        right = (float) lowPass ((double) right, state2);
    }

    void process (float& left, float& right) { processLP (left, right); }

protected:
    double lowPass (double x, double& state) const
    {
        state = dsp::denormalGuard (b0 * x - a1 * state);
        return state;
    }

    dsp::Pair lowPass (dsp::Pair x)
    {
        const dsp::Pair state = dsp::denormalGuard (b0 * x - a1 * dsp::Pair { state1, state2 });
        dsp::split (state, state1, state2);
        return state;
    }

    float frequency = 0.0f;
    double b0 = 0.0;
    double a1 = 0.0;
    double state1 = 0.0;
    double state2 = 0.0;
};

// The same filter taken at its high-pass output, so that a chain runs it as
// any other stage.
class OnePoleHighOutput : public OnePole
{
public:
    void process (double& sample) override { processHP (sample); }
    void process (double& left, double& right) override { processHP (left, right); }
};

// A one-pole whose reset returns to a saved state instead of zero: an owner
// that settles the filter and calls writeBufferValues starts every later reset
// from there (a never-saved filter resets to zero).
class OnePoleV2 : public OnePole
{
public:
    void resetBuffer() override
    {
        state1 = saved1;
        state2 = saved2;
    }

    // Passes the input through until calc.
    void resetCoeffs() override
    {
        b0 = 1.0;
        a1 = 0.0;
        frequency = 0.0f;
    }

    void writeBufferValues()
    {
        saved1 = state1;
        saved2 = state2;
    }

private:
    double saved1 = 0.0;
    double saved2 = 0.0;
};
