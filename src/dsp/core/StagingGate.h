#pragma once

#include <atomic>
#include <thread>

// Keeps one staging area apart between the thread that builds a response into
// it (the writer) and the audio thread that takes it over at a block start
// (the reader). The reader never waits: while the writer writes, it keeps
// what it has and takes the new response at a later block. The writer waits
// only for a take in progress, which is a short copy. A response published
// and not taken yet is replaced by the next one.
class StagingGate
{
public:
    // Writer: the staging area is the writer's until publish().
    void beginWrite() noexcept
    {
        for (;;)
        {
            int s = state.load (std::memory_order_acquire);
            if (s == taking)
            {
                std::this_thread::yield();
                continue;
            }
            if (state.compare_exchange_weak (s, writing, std::memory_order_acq_rel))
                return;
        }
    }

    // Writer: the staged response is complete.
    void publish() noexcept { state.store (ready, std::memory_order_release); }

    // Reader: true when a complete response waits; the staging area is then
    // the reader's until endTake().
    bool beginTake() noexcept
    {
        int expected = ready;
        return state.compare_exchange_strong (expected, taking, std::memory_order_acq_rel);
    }

    void endTake() noexcept { state.store (idle, std::memory_order_release); }

    bool isPending() const noexcept { return state.load (std::memory_order_acquire) == ready; }

private:
    enum
    {
        idle,
        writing,
        ready,
        taking
    };
    std::atomic<int> state { idle };
};
