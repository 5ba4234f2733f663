#pragma once

#include "dsp/core/BypassFade.h"

#include <atomic>
#include <cstddef>
#include <vector>

class ModuleFrame;

// The audio thread's side of the module frame: the bypass fade and the fade
// to silence, the on switch as last taken, the dry copies, and the hold taken
// and released at block starts (ModuleFrame.h). It plays the channels through
// the frame's channel switch and wet path.
//
// Threads: run and clearFromOutside on the audio thread; reserve, settle and
// fadeInAfterCalc while audio is stopped; the views for tests on the audio
// thread; hasRun from any thread.
class FramePlayback
{
public:
    using Fade = GainFade<FineGains>;

    explicit FramePlayback (ModuleFrame& frame);

    // A block in place; right is null for a mono block.
    void run (float* left, float* right, int n);
    // A container has faded the module out: clears the chains being played
    // and, with a warm-up after a clear, holds the module at once.
    void clearFromOutside();

    // Set-up: blocks of up to capacity() samples are processed whole.
    void reserve (std::size_t size);
    int capacity() const { return (int) dryLeft.size(); }
    // Audio stopped: steady on or off, nothing held since a clear.
    void settle (bool on);
    // The fade in after calc's warm-up, before any audio has run, if on.
    void fadeInAfterCalc();

    const Fade& fades() const { return fade; }
    // A block has run since construction.
    bool hasRun() const { return processHasRun.load(); }

private:
    // A block while on, fading or switching channels (state: the one at its start).
    void playing (int state, float* left, float* right, int n);
    void takeRequests();
    void holdNow();
    void release();
    void processWet (float* left, float* right, int n);
    static void scale (float* left, float* right, int n, float gain);
    void applyLiveToPlaying();
    void resetPlayingBuffers();

    ModuleFrame& frame;
    Fade fade;
    bool onCurrent = false;
    // Held since a clear from outside and not heard since: released, the
    // module comes back as it was (the container fades it in).
    bool silentSinceClear = false;
    std::vector<float> dryLeft, dryRight;
    std::atomic<bool> processHasRun { false };
};
