#pragma once

#include "plugin/floor/ModuleModel.h"
#include "plugin/processor/HostParameterCache.h"

#include <array>
#include <atomic>
#include <cstdint>

// Macro values and scene changes the host parameters ask for, waiting as
// flags until a thread outside the parameter listener's lock walks the floor
// with them; the scene the host stands on, held for 0.35 s after each change;
// and the macro toggle and knob values last asked for.
//
// Threads: the parameter path asks from any thread (lone atomics, lock-free
// marks); whichever thread services first takes each request (the next block
// start, the caller, or the processor's timer).
class SceneMacroRequests
{
public:
    // Macro indexes 1..maxMacro: the eight toggles, then the twelve knobs.
    static constexpr int maxMacro = ModuleModel::maxMacroIndex;

    // Whether the toggle (0..7) or knob (0..11) changes; a new value is kept.
    bool changeToggle (int toggle, bool on) { return change (toggles[(size_t) toggle], on); }
    bool changeKnob (int knob, float value) { return change (knobs[(size_t) knob], value); }
    void requestMacro (int macroIndex, float value)
    {
        macroValues[(size_t) macroIndex] = value;
        pendingMacros.fetch_or (1u << (unsigned) macroIndex);
    }

    // Host parameter 8 stands on a scene (0..7). Dropped inside the hold time
    // or when it is the scene already applied; switch types 0 and 2 change
    // the scene, and the cache takes the index as acted on.
    void applyLiveSwitch (int index, HostParameterCache& cache);
    // The next scene change is applied at once, even to the scene applied.
    void allowImmediateSceneChange()
    {
        samplesSinceChange = holdSamples.load();
        liveSwitchIndex = -1;
    }
    int getLiveSwitchIndex() const { return liveSwitchIndex.load(); }

    // Before playing: the hold time at this rate, counted as passed.
    void prepare (double sampleRate);
    // Audio thread, at each block start.
    void countBlock (int numSamples)
    {
        if (samplesSinceChange.load() < holdSamples.load())
            samplesSinceChange += numSamples;
    }

    // After a restore: the scene, the toggles and the knobs the cache holds.
    void takeFrom (HostParameterCache& cache);

    // Carries out what waits: setMacro (index, value) lowest index first,
    // then ignite (scene). A relaxed look first, so that a block with nothing
    // waiting takes no locked instruction.
    template <typename SetMacro, typename Ignite>
    void service (SetMacro&& setMacro, Ignite&& ignite)
    {
        if (pendingMacros.load (std::memory_order_relaxed) != 0)
        {
            const auto macros = pendingMacros.exchange (0);
            for (int m = 1; m <= maxMacro; ++m)
                if ((macros & (1u << (unsigned) m)) != 0)
                    setMacro (m, macroValues[(size_t) m].load());
        }
        if (pendingScene.load (std::memory_order_relaxed) >= 0)
        {
            const int scene = pendingScene.exchange (-1);
            if (scene >= 0)
                ignite (scene);
        }
    }

private:
    template <typename T>
    static bool change (std::atomic<T>& held, T value)
    {
        if (value == held.load())
            return false;
        held = value;
        return true;
    }

    std::atomic<std::uint32_t> pendingMacros { 0 };
    std::array<std::atomic<float>, maxMacro + 1> macroValues {};
    std::atomic<int> pendingScene { -1 };
    std::atomic<int> liveSwitchIndex { 0 };
    std::atomic<int> holdSamples { 600 }, samplesSinceChange { 600 };
    std::array<std::atomic<bool>, HostParameters::numMacroToggles> toggles {};
    std::array<std::atomic<float>, HostParameters::numMacroKnobs> knobs {};
};
