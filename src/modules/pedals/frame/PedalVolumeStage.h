#pragma once

#include "dsp/core/DspBase.h"

#include <atomic>

// The output level of a pedal: a gain that moves to each new target in a
// straight line over the rate band's length (2048 samples at 44.1 kHz), from
// the gain it has reached, and stops where its summed steps end, without a
// snap to the target. A reset brings it to 0, so it ramps up again.
//
// Threads: the target is written by any thread and taken at a block start;
// the ramp belongs to the thread that processes (the audio thread, or a
// warm-up while the stage is not playing).
class PedalVolumeStage : public FxModuleBase
{
public:
    void setTarget (float value) { target.store (value, std::memory_order_relaxed); }
    float getTarget() const { return target.load (std::memory_order_relaxed); }
    // The gain of the last sample processed.
    float getGain() const { return gain; }

    void setSampleRate (float fs) override;
    void resetCoeffs() override;
    void process (float* block, int n) override;
    void process (float* left, float* right, int n) override;

private:
    void takeTarget();
    float advance()
    {
        if (rampCount < rampLength)
        {
            ++rampCount;
            gain += rampStep;
        }
        return gain;
    }

    std::atomic<float> target { 0.0f };
    int rampCount = 0, rampLength = 2048;
    float rampStep = 0.0f, gain = 0.0f, lastTarget = 0.0f;
};
