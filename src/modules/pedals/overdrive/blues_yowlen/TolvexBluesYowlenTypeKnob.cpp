/*
 * Supplies the type knob's ten captions, whose list position is the type number, so "DIRECT" must
 * stay sixth for type 5.
 */
#include "modules/pedals/overdrive/blues_yowlen/TolvexBluesYowlenTypeKnob.h"

TolvexBluesYowlenTypeKnob::TolvexBluesYowlenTypeKnob (const juce::String& name)
    : CircuitTypeKnob (name, labels(), 0.11111099272966385)
{
}

juce::StringArray TolvexBluesYowlenTypeKnob::labels()
{
    return { "ORIGINAL", "SMOOTH", "OPEN", "BRIGHT", "MILD", "DIRECT", "FULL", "HOT", "TAPERED", "DEEP" };
}
