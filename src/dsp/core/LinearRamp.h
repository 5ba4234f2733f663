#pragma once

#include <atomic>
#include <cstdint>

// The linear ramp behind the smoothed gains and mixes: `length` equal steps
// from the current value, landing exactly on the target held when the last
// step is taken. Between ramps the value stands still.
template <typename T>
struct LinearRamp
{
    T current = 0;
    T step = 0;
    // Samples of the running ramp done; the longest ramp (8192) fits.
    int16_t counter = 0;
    // The first ramp after construction or clear() jumps to its target.
    bool firstUpdate = true;
    int length = 2048;

    bool isRunning() const { return counter < length; }

    void start (T target)
    {
        if (firstUpdate)
        {
            current = target;
            firstUpdate = false;
        }
        step = (target - current) * (T (1) / T (length));
        counter = 0;
    }

    // One sample (or one stereo pair); returns the value to apply.
    T advance (const std::atomic<T>& target)
    {
        return advanceTo ([&target] { return target.load (std::memory_order_relaxed); });
    }

    // The same towards a target its owner holds.
    T advance (T target)
    {
        return advanceTo ([target] { return target; });
    }

    // Takes the target at once, with no ramp running.
    void finish (T target)
    {
        counter = (int16_t) length;
        step = 0;
        current = target;
    }

    void clear()
    {
        current = 0;
        step = 0;
        counter = 0;
        firstUpdate = true;
    }

    // A new rate changes the length. A ramp already running keeps its share
    // done and its remaining distance: left as it was, a longer length would
    // carry the value past its target and a shorter one would stop it short.
    void setLength (int newLength)
    {
        if (newLength == length)
            return;
        if (counter < length)
        {
            // Rounded up, so the remaining steps never overshoot; at least one
            // step stays, so the ramp still ends on its target.
            int scaled = (counter * newLength + length - 1) / length;
            if (scaled >= newLength)
                scaled = newLength - 1;
            step = step * T (length) / T (newLength);
            counter = (int16_t) scaled;
        }
        else
            counter = (int16_t) newLength; // at rest, it stays at rest
        length = newLength;
    }

private:
    // The target is read only when the last step lands on it.
    template <class Target>
    T advanceTo (Target&& target)
    {
        if (counter < length)
        {
            ++counter;
            current += step;
            if (counter == length)
                current = target();
        }
        return current;
    }
};
