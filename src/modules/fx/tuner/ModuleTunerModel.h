#pragma once

#include "dsp/core/TripleBuffer.h"
#include "dsp/filters/OnePoleLowpass.h"
#include "dsp/pitch/PitchDetect.h"
#include "dsp/core/DspBase.h"
#include "plugin/floor/ParameterStore.h"
#include "plugin/processor/TunerEngine.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

// The tuner engine the processor feeds on every block. While on it
// band-limits the input (5 kHz low-pass, 30 Hz high-pass, twice), keeps every
// D-th sample (D = ceil (fs / 50 kHz)) and cuts 80 ms frames at that analysis
// rate, so periods down to about 25 Hz fit half a frame at any host rate (a
// five-string bass's low B is 30.9 Hz). Each full frame is handed to the
// message thread, which runs the detector in getPitch; while on and muted the
// engine silences the block after analysing it.
//
// Threads: process on the audio thread; preparations (setSampleRate,
// forceCalcParams) on any one thread at a time, even while blocks run: they
// publish a set-up that the audio thread takes at a block start; getPitch on
// the message thread. The frame-ready flag hands the frame over: the audio
// thread fills the hand-over buffer only while the flag is clear, the message
// thread reads it only while it is set. The processor reaches it as its
// TunerEngine: the same calls on the same threads.
class TunerYin : public DspBase, public TunerEngine
{
public:
    enum Parameter
    {
        onParameter,
        muteParameter,
        referenceFreqParameter,
        numParameters
    };

    // The largest frame at any rate: 80 ms at 50 kHz.
    static constexpr int maxFrameLength = 4000;
    // What getPitch reports after a restart until a frame is analysed.
    static constexpr float restartPitch = 160.0f;

    // Samples kept for analysis: every decimationFor (fs)-th.
    static int decimationFor (float fs);
    // 80 ms at the analysis rate, in single precision.
    static int frameLengthFor (float fs);

    TunerYin();
    ~TunerYin() override;

    // A preparation: the audio thread restarts the collection at the new
    // rate; a frame still unread from before is dropped by getPitch.
    void setSampleRate (float fs) override;
    void forceCalcParams();

    // Any thread; every parameter takes effect here. A non-finite value is
    // refused.
    void setParameter (int index, float value);
    // 0 for an index outside the table.
    float getParameter (int index) const { return parameters.get (index); }
    float getDefaultParameter (int index) const;
    // "" for an index outside the table.
    const char* getParameterName (int index) const;

    // Audio thread (or before the engine is shared): filters, collection and
    // the pitch shown cleared.
    void resetBuffer() override;
    void resetCoeffs() override;

    void process (float* block, int n);
    void process (float* left, float* right, int n);

    // The processor's calls: a preparation, and the blocks.
    void prepareTuner (float fs, int, bool) override
    {
        setSampleRate (fs);
        forceCalcParams();
    }
    void feedTuner (float* block, int n) override { process (block, n); }
    void feedTuner (float* left, float* right, int n) override { process (left, right, n); }

    // Whether the tuner is on.
    bool getBypass() const { return active.load (std::memory_order_relaxed); }
    // Message thread: the pitch in Hz of the newest unread frame (-1: none
    // found), or the last one when no frame waits.
    float getPitch();
    // Hz, 20..1000.
    float getReferenceFreq() const { return referenceFreq.load (std::memory_order_relaxed); }

    // Message thread: the frame waiting for getPitch, or nullptr.
    struct Frame
    {
        const float* samples;
        int length;
        float rate;
    };
    const Frame* peekFrame() const;

private:
    // What a preparation hands the audio thread.
    struct Setup
    {
        float sampleRate = 44100.0f;
        std::uint32_t preparation = 0;
    };

    void publishPreparation();
    // Audio thread, block start: takes a new set-up and acts on the on switch;
    // false while the tuner is off.
    bool beginBlock();
    void applySetup (const Setup& setup);
    template <class Analysed>
    void collect (int n, Analysed&& analysed);
    void silence (float* block, int n) const;

    ParameterStore parameters;
    // Written by setParameter.
    std::atomic<bool> active { false };
    std::atomic<bool> mute { false };
    std::atomic<float> referenceFreq { 440.0f };

    // Written by the preparing thread.
    TripleBuffer<Setup> setups;
    std::atomic<std::uint32_t> preparations { 0 };

    // The audio thread's own.
    OnePoleLowpass lowPass1, lowPass2;
    OnePoleHighpass highPass1, highPass2;
    bool appliedActive = false;
    int decimation = 1;
    int phase = 0;
    int frameLength = frameLengthFor (44100.0f);
    float analysisRate = 44100.0f;
    std::uint32_t preparation = 0;
    int collected = 0;
    std::array<float, maxFrameLength> collecting {};
    // Counts the resets, so that getPitch (the last pitch's one writer) shows
    // restartPitch after each.
    std::atomic<std::uint32_t> restarts { 0 };

    // The hand-over: owned by the audio thread while the flag is clear, by
    // the message thread while it is set.
    std::array<float, maxFrameLength> handOver {};
    Frame handOverFrame { handOver.data(), 0, 44100.0f };
    std::uint32_t handOverPreparation = 0;
    std::atomic<bool> frameReady { false };

    // The message thread's own.
    std::atomic<float> lastPitch { restartPitch };
    std::uint32_t seenRestarts = 0;
    std::unique_ptr<PitchDetect> detector;
    int detectorLength = 0;
    float detectorRate = 0.0f;
};

class ModuleTunerModel : public TunerYin
{
public:
    ModuleTunerModel();

    // The processor's engine as what it is: the module factory makes a
    // ModuleTunerModel (std::bad_cast otherwise).
    static ModuleTunerModel& of (TunerEngine& engine) { return dynamic_cast<ModuleTunerModel&> (engine); }
};
