#pragma once

#include "dsp/dynamics/SaffraneLimiter.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

// The limiter at the end of the road and the latency it tells the host: the
// latency is told from the message thread, since on the audio thread telling
// it would post a message; from there a flag waits for the processor's timer.
//
// Threads: setOn from the parameter path, process on the audio thread,
// prepare while no block runs; the latency flag is atomic.
class OutputLimiter
{
public:
    explicit OutputLimiter (juce::AudioProcessor& ownerToTell) : owner (ownerToTell) {}

    void setOn (bool on)
    {
        limiter.setOnOff (on ? 1 : 0);
        limiter.calc();
    }
    void prepare (float sampleRate, bool on);
    void process (float* left, float* right, int n) { limiter.process (left, right, n); }

    // The latency of the limiter when on (0 when off), told to the host now
    // on the message thread, else by takeLatencyRequest.
    void reportLatency (bool on);
    // The processor's timer.
    void takeLatencyRequest (bool on);

private:
    int latency (bool on) const { return on ? limiter.getLatency() : 0; }

    juce::AudioProcessor& owner;
    SaffraneLimiter limiter;
    std::atomic<bool> latencyDirty { false };
};
