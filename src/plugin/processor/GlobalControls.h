#pragma once

#include "plugin/processor/HostParameterCache.h"

#include <atomic>

// The global switches and values the host parameters set and the road and
// the window read: on/off, the input mode, the two volumes, the limiter, the
// tempo and its sync, the macro switch type, and the two locks a preset load
// leaves as they are.
//
// Threads: the processor's parameter path writes each value (lone atomics:
// the last store wins); the audio road writes hostTempo; the locks belong to
// the message thread and the host's state calls.
class GlobalControls
{
public:
    bool getOnState() const { return onState.load(); }
    void setOnState (bool on) { onState = on; }
    // 0 left, 1 right, 2 both mixed, 3 stereo.
    int getInputMode() const { return inputMode.load(); }
    void setInputMode (int mode) { inputMode = mode; }
    // Linear gains, 0..2.
    float getInputGain() const { return inputGain.load(); }
    float getOutputGain() const { return outputGain.load(); }
    void setGain (bool input, float gain) { (input ? inputGain : outputGain) = gain; }
    bool isLimiterOn() const { return limiterOn.load(); }
    void setLimiterOn (bool on) { limiterOn = on; }
    bool isTempoSyncOn() const { return tempoSyncOn.load(); }
    void setTempoSyncOn (bool on) { tempoSyncOn = on; }
    // The tempo of host parameter 6, 20..480.
    float getTempo() const { return tempo.load(); }
    void setTempo (float bpm) { tempo = bpm; }
    // The tempo in use: the host's while tempo sync is on.
    float getCurrentTempo() const { return tempoSyncOn.load() ? hostTempo.load() : tempo.load(); }
    int getMacroSwitchType() const { return macroSwitchType.load(); }
    void setMacroSwitchType (int type) { macroSwitchType = type; }

    void setLockInputChannel (bool lock) { lockInputChannel = lock; }
    bool getLockInputChannel() const { return lockInputChannel; }
    void setLockMidiSettings (bool lock) { lockMidiSettings = lock; }
    bool getLockMidiSettings() const { return lockMidiSettings; }

    // The preset reset: every value at its default, the input mode kept
    // while its lock is on. The limiter's own stage is not touched.
    void reset();
    // After a restore: what these values stand for counts as acted on (the
    // volumes as the cache holds them).
    void markActed (HostParameterCache& cache) const;

    // The host's tempo as the road last read it.
    std::atomic<float> hostTempo { 120.0f };

private:
    std::atomic<bool> onState { true };
    std::atomic<int> inputMode { 0 };
    std::atomic<float> inputGain { 1.0f }, outputGain { 1.0f };
    std::atomic<bool> limiterOn { false }, tempoSyncOn { false };
    std::atomic<float> tempo { 120.0f };
    std::atomic<int> macroSwitchType { 0 };
    bool lockInputChannel = false;
    bool lockMidiSettings = false;
};
