#pragma once

#include "plugin/processor/HostParameters.h"

#include <array>
#include <atomic>

// What the processor keeps of each host parameter, by index:
// - the value, normalised: what the processor stands on, and what
//   getParameterFromIndex and the documents give back;
// - the reported value: the one the window was last told of;
// - the acted value: the one last acted on, in the parameter's own units
//   (switches and positions as floats), so that the listener passes over a
//   host write that would act on the same again.
//
// Threads: the host parameter listener writes from any thread, the editor,
// the documents and the timer from the message thread; every entry is an
// atomic. Indexes are 0..HostParameters::count - 1 (getValue takes any).
class HostParameterCache
{
public:
    // 0 outside the parameters.
    float getValue (int index) const
    {
        return index >= 0 && index < HostParameters::count ? values[(size_t) index].load() : 0.0f;
    }
    void setValue (int index, float normalised) { values[(size_t) index] = normalised; }

    // Tells whether the value differs from the one last reported, and
    // counts it as reported.
    bool report (int index, float normalised) { return reported[(size_t) index].exchange (normalised) != normalised; }

    bool isActedOn (int index, float acted) const { return actedOn[(size_t) index].load() == acted; }
    void setActed (int index, float acted) { actedOn[(size_t) index] = acted; }

    // The preset reset: every value at its default (the input channel kept
    // when asked) and none counted as reported, not even an unchanged one.
    void reset (bool keepInputChannel);
    // After a restore: the values held count as reported.
    void markReported();

private:
    std::array<std::atomic<float>, HostParameters::count> values {};
    std::array<std::atomic<float>, HostParameters::count> reported {};
    std::array<std::atomic<float>, HostParameters::count> actedOn {};
};
