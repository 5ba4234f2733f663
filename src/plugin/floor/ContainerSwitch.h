#pragma once

#include "dsp/core/BypassFade.h"

#include <atomic>

// A container's on switch, set from any thread, and its fade between the
// processed and the dry signal, which belongs to the audio thread. A change
// reaches the fade as a request the audio thread takes up at a block start: a
// steady request (a rebuild) puts the fade where the switch stands at once, a
// fade request fades towards it when it moved.
class ContainerSwitch
{
public:
    // Any thread.
    void set (bool on) { position = on; }
    void requestSteady()
    {
        steadyTarget = position.load();
        steadyRequested = true;
    }
    void requestFade() { fadeRequested = true; }

    // While no block runs.
    void setSampleRate (float fs)
    {
        fadeLength = FadeLengths::bypass (fs);
        fade.setLength (fadeLength);
    }
    // In samples, at the rate last set.
    int getFadeLength() const { return fadeLength; }

    // Audio thread, at a block start.
    void applyRequests()
    {
        if (steadyRequested.exchange (false))
        {
            const bool on = steadyTarget.load();
            previousPosition = on;
            fade.setSteady (on);
        }
        if (! fadeRequested.exchange (false))
            return;
        const bool on = position.load();
        if (on == previousPosition)
            return;
        // A switch during a fade restarts it from full dry or full wet.
        fade.restart (on);
        previousPosition = on;
    }

    // Audio thread: the dry signal only, the processed one only, or a fade.
    bool isDry() const { return fade.state == BypassFade::off; }
    bool isProcessed() const { return fade.state == BypassFade::on; }
    // The processed signal (in place) mixed with the dry one, the fade
    // advancing per sample.
    void mix (float* left, float* right, const float* dryLeft, const float* dryRight, int n)
    {
        fade.mix (left, right, dryLeft, dryRight, n);
    }

private:
    std::atomic<bool> position { true };
    std::atomic<bool> steadyRequested { false };
    std::atomic<bool> steadyTarget { true };
    std::atomic<bool> fadeRequested { false };

    // Audio thread.
    bool previousPosition = true;
    BypassFade fade;
    int fadeLength = 198;
};
