#pragma once

#include "dsp/core/DspCommon.h"
#include "dsp/core/ModuleBase.h"

#include <cmath>

// The shared core of the trapezoidal (zero-delay feedback) one-pole: a
// pre-warped integrator, so the digital -3 dB point is exactly the set
// frequency. Derived classes pick the low-pass or the high-pass output.
class OnePoleTrapezoidal : public ModuleBase
{
public:
    void setFrequency (float hz) { frequency = hz; }
    // The frequency and coefficients another section computed (sections in
    // series at one corner): no second tangent.
    void takeCoefficientsOf (const OnePoleTrapezoidal& other)
    {
        frequency = other.frequency;
        g = other.g;
        G = other.G;
    }

    void calc() override
    {
        g = std::tan (3.141592653589793 * (double) frequency / (double) sampleRate);
        G = 1.0 / (1.0 + g);
    }

    void resetBuffer() override
    {
        s1 = 0.0;
        s2 = 0.0;
    }

    void resetCoeffs() override
    {
        frequency = 0.0f;
        g = 0.0;
        G = 0.0;
    }

protected:
    // Low-pass output of one step; advances the integrator state.
    double lowPass (double x, double& s) const
    {
        const double v = (g * x + s) * G;
        s = dsp::denormalGuard ((x - v) * g + v);
        return v;
    }

    float frequency = 0.0f;
    double g = 0.0;
    double G = 0.0;
    double s1 = 0.0;
    double s2 = 0.0;
};

// Silent from resetCoeffs until calc.
class OnePoleLowpass : public OnePoleTrapezoidal
{
public:
    void process (double& sample) override { sample = lowPass (sample, s1); }

    void process (double& left, double& right) override
    {
        left = lowPass (left, s1);
        right = lowPass (right, s2);
    }
};

// Passes the input unchanged from resetCoeffs until calc.
class OnePoleHighpass : public OnePoleTrapezoidal
{
public:
    void process (double& sample) override { sample -= lowPass (sample, s1); }

    void process (double& left, double& right) override
    {
        left -= lowPass (left, s1);
        right -= lowPass (right, s2);
    }
};
