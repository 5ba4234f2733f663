#pragma once

#include "plugin/floor/FxBase.h"

#include <atomic>
#include <vector>

// The tuner engine the processor feeds on every block: collects the signal in
// analysis-length frames and hands each full frame to the tuner view; while on
// and muted it silences the chain.
class TunerYin : public FxBase
{
public:
    enum Parameter
    {
        onParameter,
        muteParameter,
        referencePitchParameter,
        numParameters
    };

    TunerYin();

    // Allocates the frames: call off the audio thread.
    void setSampleRate (float fs) override;
    void setExpectedSampleFrame (int, bool) override {}
    void changeBufferSize (int, bool) override {}
    void forceCalcParams() override;

    void setParameter (int index, float value) override;
    void calcParameter (int) override {}
    float getDefaultParameter (int index) override;
    const char* getParameterName (int index) override;

    void process (float* block, int n) override;
    void process (float* left, float* right, int n) override;

    int getAnalysisLength() const { return (int) collecting.size(); }
    // Message thread: copies the last full frame into `out` (resized) and
    // frees the hand-over slot; false when no new frame is waiting.
    bool takeFrame (std::vector<float>& out);
    // Reference pitch in Hz, 20..1000.
    float getReferencePitch() const;

private:
    // Restarts collecting when the on state changed; false while off.
    bool beginBlock();
    void collect (float sample);

    std::vector<float> collecting;
    std::vector<float> handOver;
    int collected = 0;
    std::atomic<bool> frameReady { false };
    std::atomic<bool> on { false };
    bool lastOn = false;
};

class ModuleTunerModel : public TunerYin
{
public:
    ModuleTunerModel();
};
