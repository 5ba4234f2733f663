#pragma once

#include <juce_core/juce_core.h>

// Number texts of the widgets' value bubbles and reports.
namespace WidgetText
{
// Fixed-point notation with exactly `decimals` digits after the point, rounded
// to the nearest, no exponent; a value that rounds to zero has no minus sign.
juce::String fixed (double value, int decimals);

// At most six significant digits, trailing zeros and a trailing point
// dropped (5, 2.5, 0.333333); rounding noise of a zero prints as "0".
juce::String shortForm (double value);

// The history report of a reporting widget: prefix, " paramName:", name,
// " oldValue:", old, " curValue:", new, the values with five decimals.
juce::String historyReport (const juce::String& prefix, const juce::String& name, double oldValue,
                            double newValue);

// The same for a switch: "true"/"false" states, or "1"/"0" under the
// integer prefix.
juce::String switchReport (const juce::String& name, bool oldState, bool newState, bool asInt);
} // namespace WidgetText
