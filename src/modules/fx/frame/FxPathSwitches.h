#pragma once

#include "dsp/core/DryDip.h"
#include "plugin/floor/ModuleModel.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <span>

// The switches (and selectors) that change an effect's signal path, taken
// without a click: the processed signal crossfades to the dry input over a
// glide (ValueGlide), the new settings are taken there, at a block start,
// and the processed signal comes back. Asked back before the dip's bottom,
// the processed signal returns on the old path. A core reads such a
// parameter as the path plays it (valueOf); every other parameter as set.
//
// Threads: the audio thread owns the dip and writes the values taken (a
// channel prepared off it reads them); settle runs while no block does.
class FxPathSwitches
{
public:
    static constexpr int capacity = 4;

    void setIndices (std::span<const int> indices)
    {
        count = std::min ((int) indices.size(), capacity);
        std::copy (indices.begin(), indices.begin() + count, index.begin());
    }
    void setSampleRate (float fs) { dip.setSampleRate ((double) fs); }
    void setCapacity (int n)
    {
        if (count > 0)
            dip.setCapacity (n);
    }

    bool contains (int parameter) const { return slotOf (parameter) >= 0; }
    float valueOf (int parameter, float set) const
    {
        const int slot = slotOf (parameter);
        return slot < 0 ? set : taken[(size_t) slot].load (std::memory_order_relaxed);
    }

    // Every setting taken at once, no dip.
    void settle (const ModuleModel& module)
    {
        for (int s = 0; s < count; ++s)
            taken[(size_t) s].store (module.getParameter (index[(size_t) s]), std::memory_order_relaxed);
        dip.settle();
    }

    // Block start. step (index, value): the setting a value stands for (a
    // switch's side, a selector's choice); take (index) after a new value is
    // taken. Not heard (the module off), the settings are taken at once.
    template <class Step, class Take>
    void begin (const ModuleModel& module, bool heard, Step&& step, Take&& take)
    {
        bool asked = false;
        for (int s = 0; s < count; ++s)
            asked = asked
                    || step (index[(size_t) s], module.getParameter (index[(size_t) s]))
                           != step (index[(size_t) s], taken[(size_t) s].load (std::memory_order_relaxed));
        dip.takeAtBottom (asked, heard,
                          [&]
                          {
                              for (int s = 0; s < count; ++s)
                              {
                                  const int i = index[(size_t) s];
                                  const float value = module.getParameter (i);
                                  const bool changed
                                      = step (i, value) != step (i, taken[(size_t) s].load (std::memory_order_relaxed));
                                  taken[(size_t) s].store (value, std::memory_order_relaxed);
                                  if (changed)
                                      take (i);
                              }
                          });
    }

    // The processed block (wet (left, right, n) in place, right null for
    // mono), crossfaded with the dry input while a dip runs.
    template <class Wet>
    void run (float* left, float* right, int n, Wet&& wet)
    {
        dip.run (left, right, n, wet);
    }

private:
    int slotOf (int parameter) const
    {
        for (int s = 0; s < count; ++s)
            if (index[(size_t) s] == parameter)
                return s;
        return -1;
    }

    int count = 0;
    std::array<int, capacity> index {};
    // Atomic: a channel prepared off the audio thread reads them (valueOf).
    std::array<std::atomic<float>, capacity> taken {};
    DryDip dip;
};
