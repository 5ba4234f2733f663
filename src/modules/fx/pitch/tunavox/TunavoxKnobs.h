#pragma once

#include "ui/widgets/TolvexIndexKnob.h"

// The Tunavox's index knobs, rows of the index-knob design: the key (12
// positions, no list), the scale (18, listed in their order) and a voice's
// interval (17, listed from the octave up down to the octave down).
namespace TunavoxKnobRows
{
extern const IndexKnobRow key, scale, interval;
} // namespace TunavoxKnobRows

struct TolvexTunavoxKeyKnob : TolvexIndexKnob
{
    explicit TolvexTunavoxKeyKnob (const juce::String& name) : TolvexIndexKnob (name, TunavoxKnobRows::key) {}
};

struct TolvexTunavoxScaleKnob : TolvexIndexKnob
{
    explicit TolvexTunavoxScaleKnob (const juce::String& name) : TolvexIndexKnob (name, TunavoxKnobRows::scale) {}
};

struct TolvexTunavoxNoteKnob16 : TolvexIndexKnob
{
    explicit TolvexTunavoxNoteKnob16 (const juce::String& name) : TolvexIndexKnob (name, TunavoxKnobRows::interval) {}
};
