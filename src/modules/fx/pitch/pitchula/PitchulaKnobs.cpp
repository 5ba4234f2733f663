#include "modules/fx/pitch/pitchula/PitchulaKnobs.h"

#include "modules/fx/pitch/pitchula/TimeVaryingPitchShifter.h"

namespace
{
// The semitones the engines play for the index, signed.
juce::String semitoneText (int index)
{
    const int semitones = TimeVaryingShifter::convertPitch01 ((float) index / 49.0f);
    return semitones > 0 ? "+" + juce::String (semitones) : juce::String (semitones);
}
} // namespace

namespace PitchulaKnobRows
{
const IndexKnobRow semitone { 49, 1.0f / 49.0f, semitoneText, IndexKnobRow::List::lastToFirst };
} // namespace PitchulaKnobRows
