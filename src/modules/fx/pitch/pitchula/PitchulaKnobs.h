#pragma once

#include "ui/widgets/TolvexIndexKnob.h"

// The Pitchula's interval knob, a row of the index-knob design: 50 positions,
// -36 at the lowest and then -24 .. +24, listed from +24 down.
namespace PitchulaKnobRows
{
extern const IndexKnobRow semitone;
} // namespace PitchulaKnobRows

struct TolvexPitchSemiToneKnob50 : TolvexIndexKnob
{
    explicit TolvexPitchSemiToneKnob50 (const juce::String& name) : TolvexIndexKnob (name, PitchulaKnobRows::semitone) {}
};
