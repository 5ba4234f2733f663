#pragma once

#include "dsp/core/LinearRamp.h"
#include "dsp/core/DspBase.h"

#include <atomic>

// A block gain that glides to each new target over the rate band's ramp
// length. The target may be set from another thread; the audio thread notices
// a change at the start of its next block and starts the ramp by itself.
class SmoothVolumeFx : public FxModuleBase
{
public:
    SmoothVolumeFx() = default;

    void setSampleRate (float fs) override;
    void resetBuffer() override {}
    // Gain 0; the next ramp jumps straight to its target.
    void resetCoeffs() override;
    // Starts a ramp from the current gain to the target.
    void calc() override;
    void process (float* block, int n) override;
    void process (float* left, float* right, int n) override;

    // A non-finite gain is ignored: the previous target stays.
    void setValue (float gain);
    float getValue() const { return targetValue.load (std::memory_order_relaxed); }
    // Takes the target at once; later changes ramp.
    void forceCalcParams();

private:
    void checkTarget();

    LinearRamp<float> ramp;
    std::atomic<float> targetValue { 0.0f };
    // -1 so that the first block always starts a ramp.
    float lastSeenTarget = -1.0f;
};
