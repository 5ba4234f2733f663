#pragma once

#include <cmath>

// The audio pot taper, (81^x - 1) / 80 written as a product by 0.0125: 0 at
// x = 0, 0.1 at 0.5, 1 at 1. The stages (through StageLaws), the floor's
// crossover and the knobs' value texts all read it, so it lives below every
// layer. Each form keeps every step in its own precision.
namespace TaperLaws
{
// 81^x - 1, for the laws that scale it by a division of their own (a / 80
// rounds apart from a * 0.0125).
inline float audioRise (float x)
{
    return std::pow (81.0f, x) - 1.0f;
}

inline double audioRiseDouble (double x)
{
    return std::pow (81.0, x) - 1.0;
}

// In single precision (0, 0.1, 1).
inline float audioTaper (float x)
{
    return audioRise (x) * 0.0125f;
}

inline double audioTaperDouble (double x)
{
    return audioRiseDouble (x) * 0.0125;
}

// The knob at which the taper reaches y, ln (1 + 80 y) / ln 81, in single
// precision.
inline float inverseAudioTaper (float y)
{
    return std::log (1.0f + 80.0f * y) / 4.394449f;
}

// The double taper with 81^x as exp (x ln 81), which rounds apart from pow.
inline double audioTaperByExp (double x)
{
    return (std::exp (x * std::log (81.0)) - 1.0) * 0.0125;
}
} // namespace TaperLaws
