#pragma once

#include "dsp/filters/CoeffHandOver.h"

#include <algorithm>
#include <array>

// A linear ramp of every coefficient of a set from its current value to its
// target. Owned and run by the audio thread only.
template <int Size>
struct CoeffRamp
{
    using Values = std::array<double, Size>;

    Values target {};
    Values current {};
    Values start {};
    Values step {};
    int counter = 0;
    int length = 2048;
    double inverseLength = 1.0 / 2048.0;

    void setLength (int samples) noexcept
    {
        length = std::max (1, samples);
        inverseLength = 1.0 / (double) length;
    }

    // Target, current and start values all at rest, no ramp left to run.
    void clear (const Values& rest) noexcept
    {
        target = rest;
        current = rest;
        start = rest;
        step.fill (0.0);
        counter = 0;
    }

    bool running() const noexcept { return counter < length; }
    void stop() noexcept { counter = length; }

    // A fresh ramp of the full length from the current values to the targets.
    void begin() noexcept
    {
        for (int i = 0; i < Size; ++i)
        {
            step[i] = (target[i] - current[i]) * inverseLength;
            start[i] = current[i];
        }
        counter = 0;
    }

    // One sample by adding the steps; the sum need not land on the targets.
    void accumulate() noexcept
    {
        ++counter;
        for (int i = 0; i < Size; ++i)
            current[i] += step[i];
    }

    // One sample by adding the steps, ending exactly on the targets.
    void accumulateAndLand() noexcept
    {
        accumulate();
        if (counter == length)
            current = target;
    }

    // One sample as start + n step, ending exactly on the targets.
    void interpolate() noexcept
    {
        ++counter;
        if (counter == length)
        {
            current = target;
            return;
        }
        const double n = (double) counter;
        for (int i = 0; i < Size; ++i)
            current[i] = start[i] + n * step[i];
    }
};

namespace dsp
{
// Reader side for ramps that start when a set arrives: the newest set becomes
// the target and a fresh ramp runs from the current values (from the first
// set, installed at once, when one arrives).
template <class HandOver, int Size>
inline void startRampOnArrival (HandOver& handOver, CoeffRamp<Size>& ramp) noexcept
{
    if (const auto delivery = handOver.receive())
    {
        ramp.target = *delivery.values;
        if (delivery.first != nullptr)
            ramp.current = *delivery.first;
        ramp.begin();
    }
}
} // namespace dsp

// A ramp that an arriving set only arms; the owner starts it with fillCoeffs
// at the start of a block, on the audio thread.
template <int Size>
struct ArmedCoeffRamp : CoeffRamp<Size>
{
    bool armed = false;

    void clear (const typename CoeffRamp<Size>::Values& rest) noexcept
    {
        CoeffRamp<Size>::clear (rest);
        armed = false;
    }

    // Takes a newly published set as the target. With stopRunningRamp the
    // running ramp halts where it is; otherwise it runs on and lands on the
    // new target. A first set is installed at once.
    template <class HandOver>
    void take (HandOver& handOver, bool stopRunningRamp) noexcept
    {
        const auto delivery = handOver.receive();
        if (! delivery)
            return;
        if (stopRunningRamp)
            this->stop();
        this->target = *delivery.values;
        if (delivery.first != nullptr)
            this->current = *delivery.first;
        armed = true;
    }

    template <class HandOver>
    void fill (HandOver& handOver, bool stopRunningRamp) noexcept
    {
        take (handOver, stopRunningRamp);
        if (! armed)
            return;
        this->begin();
        armed = false;
    }
};
