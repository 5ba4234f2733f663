#pragma once

#include <array>
#include <atomic>

// A module's eight live switches (the scenes it takes part in). Written by
// the window, scenes and documents and read on the audio thread too (scenes
// driven by host automation), so atomics.
class LiveSwitchValues
{
public:
    static constexpr int count = 8;

    LiveSwitchValues()
    {
        for (auto& value : values)
            value.store (false, std::memory_order_relaxed);
    }

    // An index outside 0..7 is ignored (reads false).
    void set (int index, bool value)
    {
        if (index >= 0 && index < count)
            values[(size_t) index].store (value, std::memory_order_relaxed);
    }

    bool get (int index) const
    {
        return index >= 0 && index < count && values[(size_t) index].load (std::memory_order_relaxed);
    }

private:
    std::array<std::atomic<bool>, count> values {};
};
