#pragma once

#include <atomic>
#include <cstdint>

// Numbers that count on: a later one compares greater across the wrap.
inline bool isLaterNumber (std::uint32_t a, std::uint32_t b)
{
    return (std::int32_t) (a - b) > 0;
}

// The hand-shake that lets the service rebuild a module's chains while the
// audio thread plays none of them. Holds are numbered: the service asks for
// one (ask), the audio thread answers once it plays no channel any more
// (take), the service does its work and marks it done (finish); the audio
// thread plays again once the hold it answered is done (release).
//
// Threads: ask, finish, isPending and isTaken are the service's (one thread
// at a time); atBlockStart, take, release and isHeld are the audio thread's;
// settle comes while audio is stopped. The audio thread may take the next
// hold before the service asks for it (a clear from outside): the service
// then finds it taken as soon as it asks.
class RebuildHold
{
public:
    // Audio stopped: nothing asked, nothing held.
    void settle()
    {
        const auto asked = holdAsked.load();
        holdDone.store (asked);
        holdTaken.store (asked);
        held = false;
    }

    // ---- the service's side

    bool isPending() const { return holdAsked.load (std::memory_order_relaxed) != holdDone.load (std::memory_order_relaxed); }
    void ask() { holdAsked.store (holdAsked.load (std::memory_order_relaxed) + 1, std::memory_order_release); }
    // The audio thread holds for the hold asked last.
    bool isTaken() const { return holdTaken.load (std::memory_order_acquire) == holdAsked.load (std::memory_order_relaxed); }
    void finish() { holdDone.store (holdAsked.load (std::memory_order_relaxed), std::memory_order_release); }

    // ---- the audio thread's side

    enum Step
    {
        free,     // nothing asked, nothing held
        toTake,   // asked and not yet taken: hold (take) once no channel plays
        holding,  // held, and the work not yet done
        toRelease // the hold taken is done: play again (release)
    };

    // At a block start. A later hold asked while still held is taken at once.
    Step atBlockStart()
    {
        const auto done = holdDone.load (std::memory_order_acquire);
        const auto asked = holdAsked.load (std::memory_order_acquire);
        if (asked != done)
        {
            if (! held)
                return toTake;
            if (asked != heldFor)
            {
                heldFor = asked;
                holdTaken.store (asked, std::memory_order_release);
            }
            return holding;
        }
        if (held)
            return isLaterNumber (heldFor, done) ? holding : toRelease;
        return free;
    }

    // Holds for the hold asked, or for the one the service asks next.
    void take()
    {
        const auto done = holdDone.load (std::memory_order_acquire);
        const auto asked = holdAsked.load (std::memory_order_acquire);
        const auto hold = asked != done ? asked : done + 1;
        held = true;
        heldFor = hold;
        holdTaken.store (hold, std::memory_order_release);
    }

    void release() { held = false; }
    bool isHeld() const { return held; }

private:
    std::atomic<std::uint32_t> holdAsked { 0 }, holdDone { 0 }, holdTaken { 0 };
    // Audio thread.
    bool held = false;
    std::uint32_t heldFor = 0;
};
