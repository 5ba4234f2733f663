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

std::optional<double> readNumber (const juce::String& text)
{
    auto trimmed = text.trim();
    if (trimmed.isEmpty())
        return std::nullopt;

    // JUCE's reader ignores the C locale (a host may set a decimal comma) and
    // reads "nan" and "inf", which are refused below.
    auto start = trimmed.getCharPointer();
    auto end = start;
    const double value = juce::CharacterFunctions::readDoubleValue (end);
    if (end == start || ! std::isfinite (value))
        return std::nullopt;
    return value;
}

float readNormalised (const juce::String& text, float fallback)
{
    if (auto value = readNumber (text))
        return (float) juce::jlimit (0.0, 1.0, *value);
    return fallback;
}

int readInt (const juce::String& text, int lo, int hi)
{
    // Leading sign and digits as JUCE reads them, but saturating: a long digit
    // run must not overflow.
    auto p = text.getCharPointer();
    while (p.isWhitespace())
        ++p;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;
    juce::int64 value = 0;
    for (; p.isDigit(); ++p)
        value = std::min<juce::int64> (value * 10 + (*p - '0'), (juce::int64) 1 << 40);
    return (int) juce::jlimit ((juce::int64) lo, (juce::int64) hi, negative ? -value : value);
}

int nearest (double value)
{
    if (! std::isfinite (value))
        return 0;
    return (int) std::nearbyint (juce::jlimit (-1.0e9, 1.0e9, value));
}

juce::String attributeAt (const juce::XmlElement& element, int index)
{
    return index < element.getNumAttributes() ? element.getAttributeValue (index) : juce::String();
}

juce::XmlElement* addValue (juce::XmlElement& parent, const juce::String& property,
                            const juce::String& type, const juce::String& text)
{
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
