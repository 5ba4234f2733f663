#pragma once

#include "plugin/processor/TunerEngine.h"

#include <atomic>
#include <memory>

// The tuner as the processor holds it: the engine, fed every block before
// the input stage, and whether the tuner is asked to be on, which MIDI asks
// for and the window serves.
//
// Threads: prepare as the engine allows (TunerEngine), feed on the audio
// thread; request from MIDI (audio thread), the rest from the window
// (message thread).
class TunerFeed
{
public:
    TunerFeed() : engine (createTunerEngine()) {}

    // The window's display and its switches talk to the engine itself.
    TunerEngine& getEngine() { return *engine; }

    void prepare (float sampleRate, int blockSize, bool reallocate) { engine->prepareTuner (sampleRate, blockSize, reallocate); }
    // Both channels for a stereo input, else the left one.
    void feed (float* left, float* right, int n, bool stereo)
    {
        if (stereo)
            engine->feedTuner (left, right, n);
        else
            engine->feedTuner (left, n);
    }

    // MIDI asks for the tuner on or off; the window serves the request.
    void request (bool on)
    {
        wantedOn = on;
        requested = true;
    }
    // True once after each request.
    bool takeRequest() { return requested.exchange (false); }
    bool isOn() const { return wantedOn.load(); }
    // The window's own switch: a request not yet served is dropped.
    void setOn (bool on)
    {
        wantedOn = on;
        requested = false;
    }

private:
    std::unique_ptr<TunerEngine> engine;
    std::atomic<bool> wantedOn { false };
    std::atomic<bool> requested { false };
};
