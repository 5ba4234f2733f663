#pragma once

#include "dsp/core/ModuleBase.h"
#include "dsp/pitch/PhaseVocoder.h"

#include <memory>
#include <vector>

// Phase-vocoder pitch shifter whose frame size follows the sample rate: the
// base size up to 68.1 kHz, twice it up to 136.2 kHz, four times above.
// Latency: one frame (N samples).
class PVPitchShifter2 : public ModuleBase
{
public:
    // baseFrameSize is taken as a power of two from 16 to 4096 (rounded down),
    // overlap as at least 1. Configured for 44100 Hz until setSampleRate.
    PVPitchShifter2 (int baseFrameSize, float overlap, bool rotate);

    void setSampleRate (float fs) override;
    void reset() override { resetBuffer(); }
    void resetBuffer() override;
    void calc() override {}
    void process (double& sample) override;
    void process (double& left, double& right) override;

    // The frame step for one channel.
    virtual void doShifting (float* inputQueue, float* outputQueue, float* accumulator, float* spectrum,
                             float* analysisPhases, float* synthesisPhases, float ratio);

    // Written by the owner between samples; each frame uses it limited to
    // getMinRatio() .. maxRatio (a value that is not a number counts as 1).
    float pitchRatio = 1.0f;

    static constexpr float maxRatio = 16.0f;
    // The lowest ratio whose resampled frame plus one hop fits the accumulator.
    float getMinRatio() const { return minRatio; }
    int getFrameSize() const { return frame.size; }
    int getHop() const { return frame.hop; }
    int getQueueStart() const { return frame.queueStart; }
    float getGain() const { return frame.gain; }

private:
    float usableRatio() const;

    int baseFrameSize;
    float overlap;
    bool rotate;

    std::unique_ptr<RealFFT<float>> fft;
    std::vector<float> inputQueue[2], outputQueue[2], accumulator[2], analysisPhases[2], synthesisPhases[2];
    std::vector<float> frameBuffer, window, resynthesis, spectrum;
    PhaseVocoder::Channel channels[2];
    PhaseVocoder::Frame frame;
    std::unique_ptr<PhaseVocoder::Analysis> frameAnalysis;
    int position = 0;
    float minRatio = 0.25f;
};
