#pragma once

#include "ui/widgets/PositionKnob.h"

// The long loader's selector knobs: position knobs whose reports carry the
// position as the knob stands, written without fixed decimals
// ("TolvexKnob paramName:EngineType oldValue:0 curValue:2").
class TolvexRaduVuDADownSampleKnob : public PositionKnob
{
public:
    explicit TolvexRaduVuDADownSampleKnob (const juce::String& name)
        : PositionKnob (name, { "1x", "2x", "4x", "8x" }, 0.33333221077919006)
    {
    }
};

class TolvexRaduVuDAEasingTypeKnob : public PositionKnob
{
public:
    explicit TolvexRaduVuDAEasingTypeKnob (const juce::String& name)
        : PositionKnob (name,
                        { "Linear", "InOut Sine", "InOut Cubic", "InOut Exponent", "In Sine", "In Cubic",
                          "In Exponent", "Out Sine", "Out Cubic", "Out Exponent" },
                        0.11111099272966385)
    {
    }
};
