#pragma once

#include "ui/widgets/PositionKnob.h"

// The Blues Delvane Overdrive's circuit-type knob: its ten variants.
class TolvexBluesDelvaneTypeKnob final : public CircuitTypeKnob
{
public:
    explicit TolvexBluesDelvaneTypeKnob (const juce::String& name)
        : CircuitTypeKnob (name,
                           { "CLASSIC", "BASS", "SMOOTH", "WARM", "DARK", "GENTLE", "LED", "GERMANIUM", "BRIGHT",
                             "HOT" },
                           0.11111099272966385)
    {
    }
};
