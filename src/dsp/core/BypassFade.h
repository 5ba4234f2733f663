#pragma once

#include "dsp/core/DspCommon.h"

#include <algorithm>
#include <cmath>

// The lengths in samples of the fades at a rate.
struct FadeLengths
{
    // A bypass fade (4.5 ms unless said otherwise), at least a sample; a rate
    // that is not finite gives one sample.
    static int bypass (float fs, float seconds = 0.0045f)
    {
        const float samples = fs * seconds;
        return std::isfinite (samples) ? std::max (1, (int) std::min (samples, 1.0e6f)) : 1;
    }

    // A fade to or from silence around a rebuild.
    static int silence (float fs, double seconds) { return std::max (1, (int) ((double) fs * seconds)); }

    // A crossfade between two circuits: the rate band's length.
    static int crossfade (double fs) { return dsp::bandLength (fs); }
};

// How a fade's gains are computed.
// - FloatGains: float gains; a fade arrives when its rising gain reaches 1.
// - FineGains: double gains, so that a fade lasts its length at every rate;
//   within a part in 10^9 of 1 counts as there, as the sum of the steps may
//   fall just short.
struct FloatGains
{
    using Gain = float;
    static constexpr float arrived = 1.0f;
};

struct FineGains
{
    using Gain = double;
    static constexpr double arrived = 1.0 - 1e-9;
};

// The fade between the processed (wet) signal, the dry signal and silence:
// the gain that rises and the one that falls move by one step a sample from
// where they stand, so a fade reversed halfway turns back without a jump.
// Silence is a dry share with nothing under it (the caller mixes zeros).
// Audio thread only.
template <typename Precision>
struct GainFade
{
    using Gain = typename Precision::Gain;

    enum State
    {
        off = 0,                 // dry only
        fadingIn = 1,            // processed share rising
        on = 2,                  // processed only
        fadingOut = 3,           // dry share rising
        fadingInFromSilence = 4, // processed share rising out of silence
        fadingOutToSilence = 5,  // processed share falling into silence
        silent = 6,              // nothing
        dryFromSilence = 7       // the dry share rising alone, up to exactly 1
    };

    int state = on;
    Gain wetGain = 1;
    Gain dryGain = 0;
    Gain step = Gain (1) / Gain (2048);

    void setSteady (bool isOn)
    {
        state = isOn ? on : off;
        wetGain = isOn ? Gain (1) : Gain (0);
        dryGain = isOn ? Gain (0) : Gain (1);
    }

    void setLength (int length) { step = Gain (1) / (Gain) (length > 0 ? length : 1); }

    // A fade of `length` samples in a fade state, from where the gains are.
    void begin (int fadeState, int length)
    {
        state = fadeState;
        setLength (length);
    }

    // Towards on or off from where the gains are.
    void start (bool toOn, int length) { begin (toOn ? fadingIn : fadingOut, length); }

    // Towards on or off from the other end, over the length set.
    void restart (bool toOn)
    {
        setSteady (! toOn);
        state = toOn ? fadingIn : fadingOut;
    }

    void silence()
    {
        state = silent;
        wetGain = 0;
        dryGain = 0;
    }

    // Out of silence: the processed signal, or the dry one alone.
    void startFromSilence (bool toOn, int length)
    {
        begin (toOn ? fadingInFromSilence : dryFromSilence, length);
        wetGain = 0;
        dryGain = toOn ? Gain (1) : Gain (0);
    }

    // Mixes processed (in place) with dry, advancing the fade per sample;
    // right and dryRight are null in mono.
    void mix (float* left, float* right, const float* dryLeft, const float* dryRight, int n)
    {
        for (int i = 0; i < n; ++i)
        {
            left[i] = (float) (wetGain * (Gain) left[i] + dryGain * (Gain) dryLeft[i]);
            if (right != nullptr)
                right[i] = (float) (wetGain * (Gain) right[i] + dryGain * (Gain) dryRight[i]);
            advance();
        }
    }

    // The same for one channel.
    void mix (float* block, const float* dry, int n) { mix (block, nullptr, dry, nullptr, n); }

    // The dry signal (in place) by the dry gain alone, advancing the fade
    // per sample: the way back from silence while off.
    void scaleDry (float* left, float* right, int n)
    {
        for (int i = 0; i < n; ++i)
        {
            left[i] = (float) (dryGain * (Gain) left[i]);
            if (right != nullptr)
                right[i] = (float) (dryGain * (Gain) right[i]);
            advance();
        }
    }

    // One sample on; the state becomes the fade's end once it has arrived
    // (the gains then exact).
    void advance()
    {
        switch (state)
        {
            case fadingIn:
            case fadingInFromSilence:
                rise (wetGain, dryGain, on);
                break;
            case fadingOut:
                rise (dryGain, wetGain, off);
                break;
            case fadingOutToSilence:
                rise (dryGain, wetGain, silent);
                break;
            case dryFromSilence:
                if (dryGain < Gain (1))
                    dryGain += step;
                else
                {
                    dryGain = 1;
                    state = off;
                }
                break;
            default:
                break;
        }
    }

private:
    void rise (Gain& rising, Gain& falling, int end)
    {
        if (rising < Precision::arrived)
        {
            rising += step;
            falling -= step;
        }
        else
        {
            rising = 1;
            falling = 0;
            state = end;
        }
    }
};

// The bypass of the plug-in, a container and the response loaders.
using BypassFade = GainFade<FloatGains>;
