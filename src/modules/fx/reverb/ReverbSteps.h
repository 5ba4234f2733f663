#pragma once

#include "dsp/core/StereoPair.h"
#include "dsp/delay/DelayLineS.h"

// A tap on a reverb line read as one tank's value (double: the left channel)
// or two tanks' in the lanes of a pair (dsp::Pair), for tank code written
// once for both.
namespace ReverbSteps
{
inline double tap (const DelayLineS& line, int k, double)
{
    double v;
    line.getSample (k, v);
    return v;
}

inline dsp::Pair tap (const DelayLineS& line, int k, dsp::Pair)
{
    return line.getPair (k);
}
} // namespace ReverbSteps
