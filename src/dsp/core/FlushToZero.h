#pragma once

#include <cmath>
#include <limits>

namespace dsp
{
// A sample below single precision's normal range becomes 0, as the audio
// thread's flush to zero would make it: what a module hands on is never
// subnormal, whatever the thread's floating-point mode.
inline float normalOrZero (float x)
{
    return std::abs (x) < std::numeric_limits<float>::min() ? 0.0f : x;
}
} // namespace dsp
