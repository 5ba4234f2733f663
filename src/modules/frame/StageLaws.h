#pragma once

#include "dsp/filters/SZBase.h"
#include "laws/TaperLaws.h"

#include <algorithm>
#include <cmath>

// Pot tapers and the hand-over of analogue coefficients shared by the
// knob-driven stages of every family.
namespace StageLaws
{
// A knob held to its pot's travel: beyond 0..1 the pot laws give a leg a
// negative resistance and can put poles in the right half-plane.
inline float onTravel (float knob)
{
    return std::clamp (knob, 0.0f, 1.0f);
}

// The audio taper, (81^x - 1) * 0.0125, and its named forms: in single
// precision (0, 0.1, 1), in double, its rise 81^x - 1, its inverse, through
// exp and log.
using TaperLaws::audioRise;
using TaperLaws::audioRiseDouble;
using TaperLaws::audioTaper;
using TaperLaws::audioTaperByExp;
using TaperLaws::audioTaperDouble;
using TaperLaws::inverseAudioTaper;

// Reverse audio taper: 1 - (81^(1 - x) - 1) * 0.0125, every step in single
// precision (0, 0.9, 1).
inline float reverseAudioTaper (float x)
{
    return 1.0f - audioTaper (1.0f - x);
}

// (2^(4x) - 1) / 15, in single precision (0, 0.2, 1).
inline float base16Taper (float x)
{
    return (std::exp2 (4.0f * x) - 1.0f) / 15.0f;
}

// (2^(5x) - 1) / 31, in single precision (0, about 0.1502, 1).
inline float base32Taper (float x)
{
    return (std::exp2 (5.0f * x) - 1.0f) / 31.0f;
}

// (5.445^x - 1) / 4.445, in single precision (0, about 0.30, 1).
inline float base5445Taper (float x)
{
    return (std::pow (5.445f, x) - 1.0f) / 4.445f;
}

// (361^x - 1) / 360, in single precision.
inline float base361Taper (float x)
{
    return (std::pow (361.0f, x) - 1.0f) / 360.0f;
}

// 1 - (9^(1 - x) - 1) / 8, in single precision (0, 0.75, 1).
inline float reverseBase9Taper (float x)
{
    return 1.0f - 0.125f * (std::pow (9.0f, 1.0f - x) - 1.0f);
}

// A fixed corner held below Nyquist at the lowest working rates.
inline float belowNyquist (float hz, float rate)
{
    return std::min (hz, 0.45f * rate);
}

// Time constant of the pole added where a knob extreme lowers the order of a
// denominator: about 1 MHz, far above the audio band.
inline constexpr double leakTimeConstant = 1.6e-7;

// When the highest denominator coefficients vanish against the ones below
// (a pot at an end), the bilinear transform would put a pole on Nyquist that
// never decays. Each such coefficient is raised to a pole near 1 MHz so the
// filter stays strictly stable; ordinary settings are left untouched.
inline void boundHighestPoles (double* den, int order)
{
    for (int k = 1; k <= order; ++k)
    {
        const double floor = std::abs (den[k - 1]) * leakTimeConstant;
        if (std::abs (den[k]) < floor)
            den[k] = std::copysign (floor, den[k - 1]);
    }
}

// calc() of a knob-driven stage ends here: ascending powers of s, order + 1
// coefficients each.
template <class Stage>
void setAnalog (Stage& stage, double* den, double* num, int order)
{
    boundHighestPoles (den, order);
    stage.setCoeffs (den, num);
}
} // namespace StageLaws
