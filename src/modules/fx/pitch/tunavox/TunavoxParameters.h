#pragma once

#include "modules/frame/ParameterTable.h"

// The Tunavox Smart Harmony's eighteen parameters and their laws. Its four
// selectors (Key, Scale and the two harmony steps) play and save K x value
// halves away from zero.
namespace TunavoxParameters
{
enum Index
{
    onBypass,
    dryLevel,
    dryPanning,
    key,
    scale,
    harmony1Note,
    harmony1Level,
    harmony1Panning,
    harmony1Delay,
    harmony2Note,
    harmony2Level,
    harmony2Panning,
    harmony2Delay,
    lowpassDryIn,
    lowpassFreq,
    level,
    linkOn,
    referenceFrequency,
    count
};

using Kind = ParameterRow::Kind;
constexpr ParameterRow selector (const char* name, float defaultValue, int steps)
{
    return { name, defaultValue, Kind::stepped, steps, nullptr, true };
}

inline constexpr ParameterRow rows[count] {
    { "OnBypass", 1.0f, Kind::onSwitch },
    { "DryLevel", 0.5f },
    { "DryPanning", 0.5f },
    selector ("Key", 0.0f, 11),
    selector ("Scale", 0.0f, 17),
    selector ("Harmony1Note", 0.5f, 16),
    { "Harmony1Level", 0.5f },
    { "Harmony1Panning", 0.5f },
    { "Harmony1Delay", 0.0f },
    selector ("Harmony2Note", 0.5f, 16),
    { "Harmony2Level", 0.0f },
    { "Harmony2Panning", 0.5f },
    { "Harmony2Delay", 0.0f },
    { "LowpassDryIn", 0.0f, Kind::onSwitch },
    { "LowpassFreq", 1.0f },
    { "Level", 0.5f },
    { "LinkOn", 1.0f, Kind::onSwitch },
    { "ReferenceFrequency", 0.5f },
};
inline constexpr ParameterTable table { rows };

// The gain of a level knob: 2 x value (1 at the middle).
inline float gainOf (float p)
{
    return 2.0f * p;
}

// The output low-pass: (81^p - 1) x 0.0125 x 19900 + 100 Hz, 100 to 20000 Hz.
float lowpassHz (float p);

// The frequency of the note A: [80 p + 400] Hz within 400 .. 480.
float referenceHz (float p);

// A voice's delay in whole milliseconds: [1000 p].
int delayMs (float p);

// The pan law of the pitch modules: p read through the taper at 12 p with
// linear interpolation gives t; left sqrt 2 sqrt (1 - t), right sqrt 2 sqrt t:
// both 1 at the centre, sqrt 2 and 0 at the ends (0 hard left).
struct PanGains
{
    float left, right;
};
PanGains panOf (float p);
} // namespace TunavoxParameters
