#pragma once

#include "plugin/floor/ParameterStore.h"

#include <juce_events/juce_events.h>

#include <atomic>

class ModuleFrame;

// The message thread's side of the module frame, run by its service timer:
// recomputes the parameters other threads marked, prepares and warms up the
// channel the audio thread is to play, and rebuilds behind a hold
// (ModuleFrame.h). It holds the requests the other threads raise for it and
// the channel the audio thread is told to play.
//
// Threads: the asks and marks come from any thread, lock-free; run, the
// preparation and the current channel are the message thread's, or set-up's
// under the frame's set-up lock.
class FrameService : private juce::Timer
{
public:
    FrameService (ModuleFrame& frame, int parameterCount);
    ~FrameService() override;

    // Message thread: the timer, once the family is built; stopped before its
    // channels go.
    void start();
    void stop() { stopTimer(); }

    // One tick of the timer.
    void run();

    void askChannel() { channelRequested.store (true, std::memory_order_release); }
    void askRebuild() { rebuildRequested.store (true, std::memory_order_release); }
    void askWarmUp() { warmUpRequested.store (true, std::memory_order_release); }
    // A rebuild at this oversampling power, unless it is the power applied
    // already (nothing to rebuild, no silence).
    void askOversampling (int power);
    void mark (int index) { serviceMarks.request (index); }
    bool hasPendingWork() const;

    // The channel the audio thread is told to play; -1 before the first preparation.
    int currentChannel() const { return current; }

    // Set-up, under the set-up lock, audio stopped.
    // Prepares the channel the parameters choose and the wet path; what was
    // built counts as applied.
    void prepareFirst();
    // Forgets every request.
    void clearRequests();
    // Nothing prepared: the next preparation builds everything.
    void forget();

    // Message thread, under the set-up lock: the parameter reaches the stored
    // values and the current channel.
    void recomputeNow (int index);

private:
    void timerCallback() override { run(); }

    void pushAllParameters();
    void prepareChannel (int index);
    void runDummyProcess (int index);
    void doHeldWork();
    void serviceChannel();
    void rebuildWetPath();

    ModuleFrame& frame;
    int current = -1;
    std::atomic<bool> rebuildRequested { false };
    std::atomic<bool> warmUpRequested { false };
    std::atomic<bool> channelRequested { false };
    std::atomic<int> appliedOversampling { -1 };
    // Parameters marked by calcParameter off the message thread, recomputed
    // in index order.
    ParameterRequests serviceMarks;
};
