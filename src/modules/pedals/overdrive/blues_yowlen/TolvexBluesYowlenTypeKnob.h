#pragma once

#include "ui/widgets/PositionKnob.h"

// The circuit-type knob of the Blues Yowlen Overdrive: its ten circuits, in
// type order.
class TolvexBluesYowlenTypeKnob final : public CircuitTypeKnob
{
public:
    explicit TolvexBluesYowlenTypeKnob (const juce::String& name);

    static juce::StringArray labels();
};
