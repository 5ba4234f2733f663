#pragma once

#include "ui/widgets/PositionKnob.h"

// The Luna Crumb Fuzz's circuit-type knob: its ten variants.
class TolvexLunaCrumbTypeKnob final : public CircuitTypeKnob
{
public:
    explicit TolvexLunaCrumbTypeKnob (const juce::String& name)
        : CircuitTypeKnob (name,
                           { "CLASSIC", "LEAN", "SMOOTH", "DEEP", "THICK", "MILD", "HEAVY", "CUTTING", "WARM", "SHARP" },
                           0.11111099272966385)
    {
    }
};
