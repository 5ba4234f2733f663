#pragma once

#include "dsp/core/ModuleBase.h"
#include "dsp/pitch/PhaseVocoder.h"

#include <vector>

// Phase-vocoder pitch shifter with its frame chosen by the ratio: 512 points
// (no shift), 1024 (down), 2048 with a rotated frame and an overlap growing
// with the ratio (up). The transforms and windows of every size are built at
// construction, so a new ratio only switches tables. Latency: one frame.
class PVPitchShifterFixLen : public ModuleBase
{
public:
    // Set up for ratio 1, ready to process.
    PVPitchShifterFixLen();

    void setSampleRate (float fs) override { ModuleBase::setSampleRate (fs); }
    void reset() override { resetBuffer(); }
    // Clears only what a frame may have written since the last clear (the
    // largest frame and hop in use, the accumulators' extents): bounded, yet
    // the same state as a new shifter's.
    void resetBuffer() override;
    // Takes over the requested ratio: frame, hop, window and gain.
    void calc() override;
    void process (double& sample) override;
    void process (double& left, double& right) override;

    // The frame step for one channel, at the applied ratio.
    virtual void doShifting (float* inputQueue, float* outputQueue, float* accumulator, float* spectrum,
                             float* analysisPhases, float* synthesisPhases);

    // Stored until calc; limited there to minRatio .. maxRatio (not a number
    // counts as 1).
    void setPitchShift (float ratio) { requestedRatio = ratio; }
    // The right channel continues from the left channel's state.
    void copyBufferLtoR();
    // Frame analyses to look up and keep, one a channel (the shifter's own
    // when null); shifters over one input share them. Set between samples.
    void shareAnalyses (PhaseVocoder::Analysis* left, PhaseVocoder::Analysis* right);

    static constexpr float minRatio = 0.051f;
    static constexpr float maxRatio = 16.0f;
    static constexpr int frameCapacity = 4096;
    static constexpr int phaseCapacity = 2049;
    static constexpr int resynthesisCapacity = 4097;
    static constexpr int queueCapacity = 20480;

    float getAppliedRatio() const { return appliedRatio; }
    int getFrameSize() const { return frame.size; }
    int getHop() const { return frame.hop; }
    int getQueueStart() const { return frame.queueStart; }
    int getFftSelector() const { return fftSelector; }
    bool isRotating() const { return frame.rotate; }
    float getGain() const { return frame.gain; }
    // The bytes the last resetBuffer zeroed.
    long long getClearedBytes() const { return clearedBytes; }

private:
    float overlap = 4.0f;

    RealFFTFixLen<9> fft512;
    RealFFTFixLen<10> fft1024;
    RealFFTFixLen<11> fft2048;
    RealFFTFixLen<12> fft4096;
    std::vector<float> windows[4];
    float windowSums[4] {};

    float requestedRatio = 1.0f;
    float appliedRatio = 1.0f;

    std::vector<float> inputQueue[2], outputQueue[2], accumulator[2], analysisPhases[2], synthesisPhases[2];
    std::vector<float> spectrum, frameBuffer, resynthesis;
    PhaseVocoder::Channel channels[2];
    PhaseVocoder::Frame frame;
    PhaseVocoder::Analysis ownAnalysis { frameCapacity };
    PhaseVocoder::Analysis* analyses[2] { &ownAnalysis, &ownAnalysis };
    int fftSelector = 0;
    int position = 0;
    // The largest frame and hop used since the last clear: the queues' entries
    // beyond them are still zero.
    int usedFrame = 0;
    int usedHop = 0;
    long long clearedBytes = 0;
};
