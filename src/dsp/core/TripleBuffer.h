#pragma once

#include <atomic>

// Hands the newest value from one writer thread to one reader thread without a
// lock and without waiting. Three slots: the writer fills its own slot and
// swaps it into the middle; the reader swaps the middle for its own slot when
// the middle holds something new. Each side only ever touches the slot it
// owns, so the reader never sees a value the writer is still filling, and the
// acquire-release swaps order the slot contents with the hand-over.
template <typename T>
class TripleBuffer
{
public:
    // Writer: the slot to fill before publish().
    T& back() noexcept { return slots[backIndex]; }

    // Writer: makes back() the newest value. An older value the reader has not
    // taken yet is dropped.
    void publish() noexcept
    {
        backIndex = middle.exchange (backIndex | freshBit, std::memory_order_acq_rel) & indexMask;
    }

    // Reader: whether a value is waiting. Cheap enough to ask every sample.
    bool hasNews() const noexcept { return (middle.load (std::memory_order_relaxed) & freshBit) != 0; }

    // Reader: takes the newest value into front() if there is one.
    bool update() noexcept
    {
        if (! hasNews())
            return false;
        frontIndex = middle.exchange (frontIndex, std::memory_order_acq_rel) & indexMask;
        return true;
    }

    // Reader: the value taken last.
    const T& front() const noexcept { return slots[frontIndex]; }

private:
    static constexpr unsigned indexMask = 3;
    static constexpr unsigned freshBit = 4;

    T slots[3] {};
    std::atomic<unsigned> middle { 1 };
    unsigned backIndex = 0;
    unsigned frontIndex = 2;
};
