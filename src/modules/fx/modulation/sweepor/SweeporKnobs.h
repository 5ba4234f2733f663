#pragma once

#include "ui/widgets/TolvexIndexKnob.h"

// The Sweepor's stepped knobs: the LFO shape (five positions) and the filter
// type (four), their undo entries in steps.
namespace SweeporKnobRows
{
extern const IndexKnobRow lfoMode, filterType;
} // namespace SweeporKnobRows

struct TolvexSweeporLFOModeKnob : TolvexIndexKnob
{
    explicit TolvexSweeporLFOModeKnob (const juce::String& name) : TolvexIndexKnob (name, SweeporKnobRows::lfoMode) {}
};

struct TolvexSweeporFilterTypeKnob : TolvexIndexKnob
{
    explicit TolvexSweeporFilterTypeKnob (const juce::String& name) : TolvexIndexKnob (name, SweeporKnobRows::filterType) {}
};
