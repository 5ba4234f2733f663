#pragma once

#include <array>
#include <atomic>
#include <thread>

// Two slots of a table: a producer fills the spare slot away from the audio
// thread and publishes it; the consumer (the audio thread) switches to it
// between lookups. The slot in use is never written, and the consumer never
// waits.
template <typename Slot>
class TableSwap
{
public:
    Slot& slot (int index) { return slots[(size_t) index]; }
    const Slot& current() const { return slots[(size_t) active.load (std::memory_order_acquire)]; }
    Slot& currentForSetup() { return slots[(size_t) active.load (std::memory_order_acquire)]; }
    // Makes slot 0 current and drops a pending switch (setup only, not while processing).
    void restart()
    {
        active.store (0, std::memory_order_release);
        state.store (idle, std::memory_order_release);
    }

    // Producer: the spare slot to fill, or nullptr while another fill runs.
    Slot* beginWrite()
    {
        for (;;)
        {
            int s = state.load (std::memory_order_acquire);
            if (s == switching)
            {
                std::this_thread::yield();
                continue;
            }
            if (s == writing)
                return nullptr;
            if (state.compare_exchange_weak (s, writing, std::memory_order_acq_rel))
                return &slots[(size_t) (1 - active.load (std::memory_order_acquire))];
        }
    }
    // Producer: publishes the filled slot, or gives it up.
    void endWrite (bool publish) { state.store (publish ? ready : idle, std::memory_order_release); }

    // Consumer: switches to a published slot; true when it did.
    bool switchIfReady()
    {
        if (state.load (std::memory_order_relaxed) != ready)
            return false;
        int expected = ready;
        if (! state.compare_exchange_strong (expected, switching, std::memory_order_acq_rel))
            return false;
        active.store (1 - active.load (std::memory_order_relaxed), std::memory_order_release);
        state.store (idle, std::memory_order_release);
        return true;
    }
    // Consumer: forgets a published slot without switching.
    void dropPending()
    {
        int expected = ready;
        state.compare_exchange_strong (expected, idle, std::memory_order_acq_rel);
    }
    bool isPending() const { return state.load (std::memory_order_acquire) == ready; }

private:
    enum
    {
        idle,
        writing,
        ready,
        switching
    };
    std::array<Slot, 2> slots;
    std::atomic<int> active { 0 };
    std::atomic<int> state { idle };
};
