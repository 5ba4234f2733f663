#pragma once

#include "dsp/core/ValueGlide.h"
#include "dsp/dynamics/SmoothVolumeFx.h"
#include "dsp/oversampling/OversamplingBase2.h"
#include "modules/frame/FrameWetPath.h"
#include "plugin/floor/ModuleModel.h"

#include <atomic>
#include <vector>

// What every pedal runs around its chain (or its playing channels): a copy of
// the input, before the input volume, through the oversampling filters so
// that it has the chain's delay and phase; the input volume (2 x InputVolume,
// ramped); the input meter; then, after the chain, the mix of that copy and
// the processed signal by DryWet, a new DryWet gliding (ValueGlide).
//
// InputVolume and DryWet are read at each block start from the module's
// parameters (atomics, any thread may write them). The meter is written by
// the audio thread and read by the panel.
class PedalWetPath final : public FrameWetPath
{
public:
    PedalWetPath (ModuleModel& parameters, int inputVolumeParameter, int dryWetParameter);

    void setSampleRate (float fs) override;
    void resetBuffer() override;
    void resetCoeffs() override;
    void rebuild (int power) override;
    void reserve (int n) override;
    void before (float* left, float* right, int n) override;
    void after (float* left, float* right, int n) override;

    // 0..1: the input's peak after the input volume, falling by a 200 ms time
    // constant, 0 below 2e-8.
    float meterLevel() const { return meter.load (std::memory_order_relaxed); }
    float meterDecay() const { return decay; }

private:
    ModuleModel& parameters;
    const int inputVolumeParameter, dryWetParameter;

    SmoothVolumeFx inputVolume;
    OversamplingAlignment aligner;
    std::vector<float> dryLeft, dryRight;
    ValueGlide<float> dryWet;
    float decay = 0.0f;
    std::atomic<float> meter { 0.0f };
};
