/*
 * Formats numbers for the value bubbles and builds the report lines from them. Both number formats
 * print through snprintf into a local buffer and then drop the sign of a negative zero; the
 * history report uses the fixed format for its two values.
 */
#include "ui/widgets/WidgetText.h"

#include <cmath>
#include <cstdio>

namespace
{
// containsOnly takes a set of characters: "-0.00" loses its sign, while "-0.01" holds a 1 and
// keeps it.
juce::String withoutNegativeZero (juce::String text)
{
    if (text.startsWithChar ('-') && text.substring (1).containsOnly ("0."))
        return text.substring (1);
    return text;
}
} // namespace

namespace WidgetText
{
juce::String fixed (double value, int decimals)
{
    char buffer[64];
    // snprintf cuts a text longer than 63 characters instead of writing past the buffer.
    std::snprintf (buffer, sizeof (buffer), "%.*f", decimals, value);
    return withoutNegativeZero (buffer);
}

juce::String shortForm (double value)
{
    // Values of the scales are at least 1e-5 apart from zero; anything
    // smaller is rounding noise of the scale's arithmetic.
    if (std::abs (value) < 1.0e-9)
        value = 0.0;
    char buffer[64];
    // %g changes to an exponent from a million up and below 0.0001: 1234567 prints as
    // "1.23457e+06".
    std::snprintf (buffer, sizeof (buffer), "%.6g", value);
    return withoutNegativeZero (buffer);
}

juce::String historyReport (const juce::String& prefix, const juce::String& name, double oldValue,
                            double newValue)
{
    return prefix + " paramName:" + name + " oldValue:" + fixed (oldValue, 5) + " curValue:" + fixed (newValue, 5);
}

juce::String switchReport (const juce::String& name, bool oldState, bool newState, bool asInt)
{
    // asInt picks the state texts here and the prefix below, so the two always change together.
    const auto text = [asInt] (bool state) { return juce::String (asInt ? (state ? "1" : "0") : (state ? "true" : "false")); };
    return juce::String (asInt ? "Tolvex2StateIntButton" : "Tolvex2StateButton") + " paramName:" + name
           + " oldValue:" + text (oldState) + " curValue:" + text (newState);
}
} // namespace WidgetText
