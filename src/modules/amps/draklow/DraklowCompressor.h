#pragma once

#include "dsp/core/StageHooks.h"
#include "dsp/core/ModuleBase.h"

#include <atomic>

// The switchable compressor at the input of every Draklow engine: 8:1 with a
// hard knee, an envelope follower with a 30 ms attack and a release of
// 0.1 s divided by the crest factor (peak power over mean power), no make-up
// gain. Stereo pairs share one detector (the louder channel) and one gain.
//
// Threads: setOnOff and setThreshold only store, from any thread;
// calcThreshold asks for a ramp. The audio thread takes both at its next
// fillCoeffs(): a change of the switch crossfades over 25 ms (switched on,
// the detector starts from rest and the threshold at its target under the
// fade; switched off, the stage passes its input untouched once faded out),
// a new threshold ramps over the rate band's length. After resetCoeffs()
// both take effect at once at the next block start.
class DraklowCompressor6 : public ModuleBase
{
public:
    DraklowCompressor6();

    // The Compressor knob's threshold: 6.021 dB at 0 down to -30 dB at 1,
    // computed in single precision.
    static float thresholdOf (float knob);

    void setSampleRate (float fs) override;
    void resetBuffer() override;
    void resetCoeffs() override;
    void calc() override { calcThreshold(); }

    // On above 0.5.
    void setOnOff (float v) { requestedOn.store (v > 0.5f, std::memory_order_release); }
    // A linear amplitude; a value that is not finite and positive is refused.
    void setThreshold (float t);
    void calcThreshold() { thresholdRequested.store (true, std::memory_order_release); }

    static constexpr StageHooks stageHooks { .fillCoeffs = true };
    void fillCoeffs();
    void process (double& x) override;
    void process (double& l, double& r) override;

    // The audio thread's state, for tests on that thread.
    bool isActive() const { return active; }
    double getFadeValue() const { return fadeValue; }
    double getThreshold() const { return threshold; }
    int getFadeLength() const { return fadeLength; }
    double getAttackCoefficient() const { return attack; }
    double getPowerCoefficient() const { return power; }

private:
    // The gain of the detector's next step from its level d (the louder
    // channel's magnitude).
    double gainFor (double d);
    // The compressed share of the output, one fade step.
    double advanceFade();
    void startFromRest();

    double rate = 44100.0;
    int rampLength = 2048;
    int fadeLength = 220;

    // Audio thread.
    double envelope = 0.0, peakPower = 0.0, meanPower = 1e-8;
    double attack = 0.0, power = 0.0, releaseScale = 0.0;
    double threshold = 0.0, thresholdStep = 0.0;
    int thresholdCount = 0;
    bool thresholdJumps = true;
    bool active = false, on = false, fading = false, switchJumps = true;
    double fadeValue = 0.0, fadeStep = 0.0;
    int fadeCount = 0;

    // Shared.
    std::atomic<bool> requestedOn { false };
    std::atomic<double> thresholdTarget { 1.0 };
    std::atomic<bool> thresholdRequested { false };
};
