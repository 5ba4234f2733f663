#pragma once

#include "dsp/core/DspCommon.h"
#include "dsp/core/TripleBuffer.h"

#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>

// How a hand-over tells whether a set's poles lie inside the unit circle: by
// default the set is a direct form's, a1 .. aN then b0 .. bN.
struct DirectFormPoles
{
    template <size_t Size>
    static bool stable (const std::array<double, Size>& values) noexcept
    {
        return dsp::isStableDenominator (values.data(), (int) (Size - 1) / 2);
    }
};

// Carries complete coefficient sets from the thread that changes parameters
// (the writer) to the audio thread (the reader) through a TripleBuffer, so the
// audio thread never reads a half-written set. The reader takes the newest set
// when it chooses: at a sample, at the start of a block, in fillCoeffs.
//
// Only the newest set survives, so two requests travel with every set as
// serial numbers and reach the reader even when older sets were dropped
// unseen:
// - the first set after construction or restart(), which the reader installs
//   at once (the newest set then ramps on from it);
// - a cross-fade asked for by requestFade() before the set.
template <int Size, class Poles = DirectFormPoles>
class CoeffHandOver
{
public:
    using Values = std::array<double, Size>;

    struct Delivery
    {
        const Values* values = nullptr; // the newest set, nullptr when nothing is new
        const Values* first = nullptr; // a first set not seen before, to install at once
        bool fade = false; // a cross-fade was asked for since the last delivery

        explicit operator bool() const noexcept { return values != nullptr; }
    };

    // Writer. A set holding a non-finite value, or one whose poles lie
    // outside the unit circle, is refused and the filter keeps the
    // coefficients it has: one bad set would otherwise poison the history or
    // run away.
    bool publish (const Values& values) noexcept
    {
        for (double v : values)
            if (! std::isfinite (v))
                return false;
        if (! Poles::stable (values))
            return false;

        if (firstPending.exchange (false, std::memory_order_relaxed))
        {
            ++firstSerial;
            firstValues = values;
        }

        auto& slot = box.back();
        slot.values = values;
        slot.firstValues = firstValues;
        slot.firstSerial = firstSerial;
        slot.fadeSerial = fadeSerial;
        box.publish();
        return true;
    }

    // Writer: the next published set is to be cross-faded in.
    void requestFade() noexcept { ++fadeSerial; }

    // Reader: a set is waiting.
    bool pending() const noexcept { return box.hasNews(); }

    // Reader: takes the newest set, if any.
    Delivery receive() noexcept
    {
        Delivery delivery;
        if (! box.update())
            return delivery;

        const Slot& slot = box.front();
        delivery.values = &slot.values;
        if (slot.firstSerial != seenFirstSerial)
        {
            seenFirstSerial = slot.firstSerial;
            delivery.first = &slot.firstValues;
        }
        if (slot.fadeSerial != seenFadeSerial)
        {
            seenFadeSerial = slot.fadeSerial;
            delivery.fade = true;
        }
        return delivery;
    }

    // Reader, or while no other thread uses the filter: drops a set not taken
    // yet; the next published set is a first set again.
    void restart() noexcept
    {
        box.update();
        seenFirstSerial = box.front().firstSerial;
        seenFadeSerial = box.front().fadeSerial;
        firstPending.store (true, std::memory_order_relaxed);
    }

private:
    struct Slot
    {
        Values values {};
        Values firstValues {};
        std::uint32_t firstSerial = 0;
        std::uint32_t fadeSerial = 0;
    };

    TripleBuffer<Slot> box;
    std::atomic<bool> firstPending { true };

    // Writer's own.
    Values firstValues {};
    std::uint32_t firstSerial = 0;
    std::uint32_t fadeSerial = 0;

    // Reader's own.
    std::uint32_t seenFirstSerial = 0;
    std::uint32_t seenFadeSerial = 0;
};
