#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

class FloorModel;

// The main floor's channel counts after the input mode: one input, two for
// the stereo mode, within the buses the host gave. Arranging is a floor edit,
// so it is made on the message thread; a change seen anywhere else waits as a
// flag for the processor's timer.
//
// Threads: request from any thread, noteInputMode on the audio thread, the
// arranging calls on the message thread or while no block runs.
class FloorChannelArrangement
{
public:
    FloorChannelArrangement (const juce::AudioProcessor& busesOf, FloorModel& floorToArrange)
        : buses (busesOf), floor (floorToArrange)
    {
    }

    void request() { requested = true; }
    // Audio thread: the mode the road plays in; a new one asks for arranging.
    void noteInputMode (int mode)
    {
        if (mode != arrangedMode)
        {
            arrangedMode = mode;
            requested = true;
        }
    }

    // Before playing: arranged now for this mode, nothing left waiting.
    void prepare (int mode);
    // Takes a waiting request (the timer).
    void takeRequest (int mode);
    // Takes a waiting request only on the message thread.
    void takeRequestOnMessageThread (int mode);

private:
    void arrange (int mode);

    const juce::AudioProcessor& buses;
    FloorModel& floor;
    std::atomic<bool> requested { false };
    int arrangedMode = -1;
};
