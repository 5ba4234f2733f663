#pragma once

#include "ui/widgets/PositionKnob.h"

// The Magnarch Distortion's channel knob: its three channels.
class TolvexMagnarchTypeKnob final : public CircuitTypeKnob
{
public:
    explicit TolvexMagnarchTypeKnob (const juce::String& name)
        : CircuitTypeKnob (name, { "DRVE", "GVNR", "SHRD" }, 0.49999749660491943)
    {
    }
};
