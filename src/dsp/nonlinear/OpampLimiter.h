#pragma once

#include "dsp/core/ModuleBase.h"

#include <cmath>

// The output swing of an op-amp stage: memoryless, untouched up to the knee,
// a soft curve above it whose level in dB bends by (L - centre)^2 / 2, and a
// ceiling from the end of the soft region on. Every result is rounded to
// single precision.
struct OpampRail
{
    double kneeStart, kneeEnd, ceiling;
    // 20 log10 (kneeStart), in decibels: the soft curve starts with gain 1.
    double kneeLevel;
};

// The rail is named by reference: a double template argument is not taken by
// every compiler we build with.
template <const OpampRail& rail>
class OpampRailLimiter : public ModuleBase
{
public:
    static constexpr double kneeStart = rail.kneeStart;
    static constexpr double kneeEnd = rail.kneeEnd;
    static constexpr double ceiling = rail.ceiling;
    static constexpr double kneeLevel = rail.kneeLevel;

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

// A 4.4 ceiling, half a decibel above the knee's start, reached at the end
// of a knee one decibel wide: level and slope are continuous at both ends.
inline constexpr OpampRail opampRail4V4 { 4.153867856, 4.660716391, 4.4, 12.36905353 };

class OpampLimiter : public OpampRailLimiter<opampRail4V4>
{
};
