/*
 * Gives the key, scale and interval knobs their last index, their step size and the functions that
 * turn an index into text.
 */
#include "modules/fx/pitch/tunavox/TunavoxKnobs.h"

#include "modules/fx/pitch/tunavox/HarmonyScales.h"

namespace
{
const char* const keyNames[] { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };
// The knob's texts; the list writes the octaves without the blank.
const char* const intervalNames[] { "-1 Oct", "-8th", "-7th", "-6th", "-5th", "-4th", "-3rd", "-2nd", "Unison",
                                    "+2nd",   "+3rd", "+4th", "+5th", "+6th", "+7th", "+8th", "+1 Oct" };

juce::String keyText (int index)
{
    return keyNames[index];
}

juce::String scaleText (int index)
{
    return HarmonyScales::name (index);
}

juce::String intervalText (int index)
{
    return intervalNames[index];
}

juce::String intervalListText (int index)
{
    return juce::String (intervalNames[index]).removeCharacters (" ");
}
} // namespace

namespace TunavoxKnobRows
{
using List = IndexKnobRow::List;
// 0.090909 is 1 / 11, one part for each step between twelve keys. keyText reads its array
// unchecked, so the last index must match the last name.
const IndexKnobRow key { 11, 0.090909f, keyText };
// The last index follows scaleCount, but 0.0588235, which is 1 / 17, is written by hand and does
// not.
const IndexKnobRow scale { HarmonyScales::scaleCount - 1, 0.0588235f, scaleText, List::firstToLast };
const IndexKnobRow interval { HarmonyScales::positionCount - 1, 0.0625f, intervalText, List::lastToFirst, intervalListText };
} // namespace TunavoxKnobRows
