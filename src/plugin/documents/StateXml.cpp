/*
 * Turns bools, integers and doubles into document text and back, and builds the elements that hold
 * them. Bad text raises no error here: the readers answer with false, zero, a bound or the
 * caller's fallback, so callers need no checks of their own. Number parsing itself is left to
 * SafeXml, and no state is kept between calls.
 */
#include "plugin/documents/StateXml.h"

#include <cmath>

namespace StateXml
{
juce::String formatBool (bool value)
{
    return value ? "true" : "false";
}

juce::String formatNumber (double value)
{
    return juce::String (value, 5);
}

juce::String formatInt (int value)
{
    return juce::String (value);
}

bool readBool (const juce::String& text)
{
    return text == "true";
}

SafeXml::Number readNumber (const juce::String& text)
{
    return SafeXml::readNumber (text);
}

float readNormalised (const juce::String& text, float fallback)
{
    const auto number = SafeXml::readNumber (text);
    // Tested before the clamp, which would hide a refused number from the caller: "1.7" gives 1,
    // "nan" gives the fallback.
    if (number.kind == SafeXml::Number::Kind::nonFinite)
        return fallback;
    return (float) juce::jlimit (0.0, 1.0, number.value);
}

int readInt (const juce::String& text, int lo, int hi)
{
    return SafeXml::readInt (text, lo, hi);
}

int nearest (double value)
{
    // A NaN would pass through jlimit unchanged, and casting it to int is undefined.
    if (! std::isfinite (value))
        return 0;
    // The bounds fit in an int, so the cast cannot overflow; 2.5 gives 2 and 3.5 gives 4 in the
    // default rounding mode.
    return (int) std::nearbyint (juce::jlimit (-1.0e9, 1.0e9, value));
}

juce::String attributeAt (const juce::XmlElement& element, int index)
{
    return index < element.getNumAttributes() ? element.getAttributeValue (index) : juce::String();
}

juce::XmlElement* addValue (juce::XmlElement& parent, const juce::String& property,
                            const juce::String& type, const juce::String& text)
{
    // The parent owns the new element; the pointer returned is for adding to it, not for deleting.
    auto* value = parent.createNewChildElement ("Value");
    value->setAttribute ("property", property);
    value->setAttribute ("type", type);
    value->addTextElement (text);
    return value;
}

juce::XmlElement* addText (juce::XmlElement& parent, const juce::String& property, const juce::String& text)
{
    auto* element = parent.createNewChildElement ("Text");
    element->setAttribute ("property", property);
    element->setAttribute ("type", "text");
    element->addTextElement (text);
    return element;
}
} // namespace StateXml
