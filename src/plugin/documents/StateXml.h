#pragma once

#include "plugin/documents/SafeXml.h"

#include <juce_core/juce_core.h>

// Reading and writing the values of module and preset documents. Every value
// read from a document goes through these: a crafted file must never yield a
// non-finite number or a value outside its range.
namespace StateXml
{
// "true"/"false".
juce::String formatBool (bool value);
// A normalised value with five decimals ("0.50000").
juce::String formatNumber (double value);
juce::String formatInt (int value);

// Exactly "true" is true; "True", "1" and anything else are false.
bool readBool (const juce::String& text);

// The leading number of the text (see SafeXml::readNumber).
SafeXml::Number readNumber (const juce::String& text);

// A normalised value clamped to 0..1: text that is not a number reads as 0,
// a non-finite number gives the fallback (the value is refused).
float readNormalised (const juce::String& text, float fallback);

// An integer as JUCE reads it (leading digits, 0 for none), clamped to lo..hi.
int readInt (const juce::String& text, int lo, int hi);

// Attribute by position, "" when missing.
juce::String attributeAt (const juce::XmlElement& element, int index);

// Nearest integer, halves to the even neighbour; 0 for a non-finite value.
int nearest (double value);

// Appends <Value property=".." type="..">text</Value>.
juce::XmlElement* addValue (juce::XmlElement& parent, const juce::String& property,
                            const juce::String& type, const juce::String& text);
// Appends <Text property=".." type="text">text</Text>.
juce::XmlElement* addText (juce::XmlElement& parent, const juce::String& property, const juce::String& text);
} // namespace StateXml
