#pragma once

#include "dsp/core/BypassFade.h"
#include "dsp/core/DspCommon.h"
#include "plugin/floor/ModuleModel.h"

#include <algorithm>
#include <atomic>
#include <vector>

// The bypass frame of the modules that fade only between their dry and
// processed signal (the response loaders): a 4.5 ms cross-fade, continuing
// from the gains reached when reversed, when the module is switched, whole blocks
// untouched while off, subnormal results flushed to 0 while on or fading, and
// host blocks longer than expected processed in slices so that nothing grows
// on the audio thread.
//
// Threads: the fade belongs to the audio thread, which follows the on switch
// by itself at each block start; other threads only ask for a steady start
// (forceCalcParams). setSampleRate and setCapacity belong to the preparation.
class ModuleBypassFrame
{
public:
    void setSampleRate (float fs) { fadeLength.store (FadeLengths::bypass (fs), std::memory_order_relaxed); }

    void setCapacity (int n)
    {
        dryLeft.assign ((size_t) std::max (n, 1), 0.0f);
        dryRight.assign ((size_t) std::max (n, 1), 0.0f);
    }

    void clearCapacity()
    {
        std::fill (dryLeft.begin(), dryLeft.end(), 0.0f);
        std::fill (dryRight.begin(), dryRight.end(), 0.0f);
    }

    // Any thread: the next block starts steadily on or off, without a fade.
    void requestSteady (bool on) { steadyRequest.store (on ? 1 : 0, std::memory_order_release); }

    // Audio thread, block start: true when a steady start was applied.
    bool startBlock (bool on)
    {
        bool steady = false;
        if (const int s = steadyRequest.exchange (-1, std::memory_order_acq_rel); s >= 0)
        {
            fadeOn = s == 1;
            fade.setSteady (fadeOn);
            steady = true;
        }
        if (on != fadeOn)
        {
            fade.start (on, fadeLength.load (std::memory_order_relaxed));
            fadeOn = on;
        }
        return steady;
    }

    // Audio thread: whether the block plays the processed signal alone (on,
    // not fading), as the fade stands after startBlock.
    bool isFullyOn() const { return fade.state == BypassFade::on; }
    // The block passes the dry signal alone (off, not fading).
    bool isOff() const { return fade.state == BypassFade::off; }

    // Audio thread: wet (left, right, n) processes in place (right null for
    // mono); cleared() runs when a fade-out has reached the dry signal.
    template <typename Wet, typename Cleared>
    void process (float* left, float* right, int n, Wet&& wet, Cleared&& cleared)
    {
        const int slice = (int) dryLeft.size();
        for (int done = 0; done < n; done += slice)
        {
            const int m = std::min (slice, n - done);
            float* l = left + done;
            float* r = right != nullptr ? right + done : nullptr;
            if (fade.state == BypassFade::off)
                continue;
            if (fade.state == BypassFade::on)
            {
                wet (l, r, m);
                flush (l, r, m);
                continue;
            }
            std::copy (l, l + m, dryLeft.begin());
            if (r != nullptr)
                std::copy (r, r + m, dryRight.begin());
            wet (l, r, m);
            if (r != nullptr)
                fade.mix (l, r, dryLeft.data(), dryRight.data(), m);
            else
                fade.mix (l, dryLeft.data(), m);
            flush (l, r, m);
            if (fade.state == BypassFade::off)
                cleared();
        }
    }

    // The floor's per-module entry: two inputs in stereo; one input in stereo
    // (copied to the right first) when the module makes a mono chain stereo,
    // otherwise in mono and copied to the right.
    static void route (ModuleModel& module, bool stereoFromMono, float* left, float* right, int n)
    {
        const int inputs = module.getPlayedInputs();
        if (inputs == 2)
        {
            module.process (left, right, n);
        }
        else if (inputs == 1)
        {
            if (stereoFromMono)
            {
                std::copy (left, left + n, right);
                module.process (left, right, n);
            }
            else
            {
                module.process (left, n);
                std::copy (left, left + n, right);
            }
        }
    }

private:
    // A wet signal's first samples out of silence, or a fade's, can lie
    // below float's normal range: none leaves the module.
    static void flush (float* l, float* r, int m)
    {
        dsp::flushSubnormals (l, m);
        if (r != nullptr)
            dsp::flushSubnormals (r, m);
    }

    BypassFade fade;
    bool fadeOn = true;
    std::atomic<int> steadyRequest { -1 };
    std::atomic<int> fadeLength { 198 };
    std::vector<float> dryLeft, dryRight;
};
