#pragma once

#include "dsp/core/StereoPair.h"
#include "dsp/delay/DelayLineS.h"

#include <type_traits>

// A tap on a reverb line read as one tank's value (double: the left channel)
// or two tanks' in the lanes of a pair (dsp::Pair), for tank code written
// once for both.
namespace ReverbSteps
{
// `checked` false: the line is known not to be forgetting (its reads skip the
// check; the same values).
template <bool checked = true>
inline double tap (const DelayLineS& line, int k, double)
{
    return line.sampleAt<checked> (k);
}

template <bool checked = true>
inline dsp::Pair tap (const DelayLineS& line, int k, dsp::Pair)
{
    return line.pairAt<checked> (k);
}

// One sample of run (checked): the lines' reads checked (std::true_type)
// while `forgetting`, which stillForgetting() then answers again; plain
// (std::false_type) once no line forgets, the same values without a test
// per read.
template <class Run, class StillForgetting>
void withReads (bool& forgetting, Run&& run, StillForgetting&& stillForgetting)
{
    if (forgetting)
    {
        run (std::true_type {});
        forgetting = stillForgetting();
    }
    else
        run (std::false_type {});
}

// Whether one of the lines visit (f) passes to f forgets.
template <class Visit>
bool anyForgetting (Visit&& visit)
{
    bool any = false;
    visit ([&any] (const auto& line) { any = any || line.forgetting(); });
    return any;
}
} // namespace ReverbSteps
