#pragma once

#include "dsp/core/ModuleBase.h"

#include <cmath>

// The output swing of an op-amp stage: memoryless, untouched up to
// 4.153867856, a knee one decibel wide above it, and a ceiling of 4.4 (half a
// decibel above the knee's start). Level and slope are continuous at both
// ends of the knee. Every result is rounded to single precision.
class OpampLimiter : public ModuleBase
{
public:
    static constexpr double kneeStart = 4.153867856;
    static constexpr double kneeEnd = 4.660716391;
    static constexpr double ceiling = 4.4;
    // 20 log10 (kneeStart), in decibels.
    static constexpr double kneeLevel = 12.36905353;

    // The gain for a magnitude, unrounded: in the knee, the output level is
    // L - (L - kneeLevel)^2 / 2 dB for an input level of L dB.
    static double gainFor (double magnitude)
    {
        if (! (magnitude > kneeStart))
            return 1.0;
        if (magnitude >= kneeEnd)
            return ceiling / magnitude;
        const double level = std::log (magnitude) * 8.685889638065037;
        return std::exp ((kneeLevel - level) * ((level - kneeLevel) * 0.5) * 0.11512925464970228);
    }

    static double limit (double x) { return (double) (float) (x * gainFor (std::abs (x))); }

    void process (double& x) override { x = limit (x); }
    // Each channel by its own magnitude.
    void process (double& left, double& right) override
    {
        left = limit (left);
        right = limit (right);
    }
};
