#pragma once

#include "dsp/core/ModuleBase.h"

// The spring's resonance: the constant-peak-gain resonator
// G (1 - z^-2) / (1 + c1 z^-1 + c2 z^-2) with every unit delay stretched to
// K = 0.5 fs / Fc samples (an integer delay and a first-order all-pass), so
// it peaks at fpeak with bandwidth B in the stretched domain, repeating up
// the spectrum. Below 34050 Hz the stretch would be too short: the block is
// then a one-pole low-pass at B Hz instead.
class ChirpEq : public ModuleBase
{
public:
    // Chooses the mode: dispersive from 34050 Hz up, the low-pass below.
    void setSampleRate (float fs) override;
    void setFpeak (float hz) { fpeak = hz; }
    void setB (float hz) { bandwidth = hz; }
    // Also sets K from the current rate.
    void setFc (float hz);

    // K is used within 2.5 .. 65.5, the span of the 64-sample buffers.
    // Below 34050 Hz only the low-pass coefficients matter.
    void calc() override;
    void reset() override { resetBuffer(); }
    void resetBuffer() override;
    void resetCoeffs() override {}
    void process (double& sample) override;
    void process (double& left, double& right) override;

    bool isFallback() const { return fallback; }
    float getK() const { return k; }
    int getK1() const { return k1; }

    static constexpr int bufferSize = 64;

private:
    struct Channel
    {
        double input[bufferSize] = {};
        double delayedInput[bufferSize] = {};
        double output[bufferSize] = {};
        double delayedOutput[bufferSize] = {};
        double allpass[4][2] = {}; // s1, s2 of each stage
        double lowPass = 0.0;
    };

    double run (double x, Channel& ch) const;

    float fc = 4000.0f;
    float fpeak = 10.0f;
    float bandwidth = 2200.0f;
    Channel channels[2];
    int position = 0;
    double gain = 0.0, eta = 0.0, c1 = 0.0, c2 = 0.0;
    float k = 5.0f;
    int k1 = 4;
    bool fallback = false;
    double b0 = 0.0, a1 = 0.0;
};
