#pragma once

#include "dsp/core/LinearRamp.h"

#include <algorithm>

// A value that reaches the signal as a gain, a mix, a pan or a bias: a new
// target glides there in equal steps over 10 ms, from
// where the value stands, so a jump (automation, a scene, a macro, a preset)
// never steps the signal. Held still, the value is its target itself: a
// setting held steady runs exactly the arithmetic it would without a glide.
//
// Owned by one thread: the audio thread sets targets at a block start and
// takes values per sample; preparation jumps.
template <typename T>
class ValueGlide
{
public:
    static constexpr float seconds = 0.01f;
    static int lengthAt (double fs) { return std::max (1, (int) ((float) fs * seconds)); }

    // At rest on 0, at 48 kHz's length until a rate is set.
    ValueGlide()
    {
        ramp.length = lengthAt (48000.0);
        ramp.counter = (int16_t) ramp.length;
    }

    void setSampleRate (double fs) { ramp.setLength (lengthAt (fs)); }

    // At once, no glide: a preparation, a rebuild, a value not heard.
    void jumpTo (T value)
    {
        goal = value;
        ramp.finish (value);
        ramp.firstUpdate = false;
    }

    // A new target glides from the value reached (the first one, before any
    // jump, is taken at once); the target already held changes nothing.
    void glideTo (T value)
    {
        if (ramp.firstUpdate)
            jumpTo (value);
        else if (value != goal)
        {
            goal = value;
            ramp.start (value);
        }
    }

    bool isGliding() const { return ramp.isRunning(); }
    T target() const { return goal; }
    // Where the value stands (the target once it has arrived).
    T value() const { return ramp.current; }

    // One sample's value; the last step lands exactly on the target.
    T next() { return ramp.advance (goal); }

    // Samples of the glide left (0 once arrived).
    int remaining() const { return std::max (0, ramp.length - (int) ramp.counter); }

private:
    LinearRamp<T> ramp;
    T goal = T (0);
};
