#pragma once

#include "dsp/core/ModuleBase.h"

#include <vector>

// An integer delay followed by a first-order all-pass for the fractional
// rest: aligns the full-rate path with the group delay of the reduced-rate
// all-pass cascade.
class ChirpFractionalDelay : public ModuleBase
{
public:
    ChirpFractionalDelay();

    // The delay is the group delay at frequency f of m all-pass sections of
    // coefficient a whose unit delays last k samples, limited to 0 .. 16383.
    void setFractionalDelay (float m, float k, float a, float f);
    void resetBuffer() override;
    // resetBuffer for the audio thread: clears only the slots the delay
    // reads after the restart.
    void resetReach();
    void resetCoeffs() override;
    void process (double& sample) override;
    void process (double& left, double& right) override;

    int getIntegerDelay() const { return delay; }
    double getAllpassCoefficient() const { return eta; }

    static constexpr int bufferSize = 16384;

private:
    double step (double x, double* buffer, double& state) const;

    int delay = 0;
    double eta = (double) -0.6f;
    std::vector<double> buffers[2];
    int writePosition = 0;
    double states[2] = {};
};
