#pragma once

#include "modules/fx/delay/repetra/RepetraLaws.h"
#include "ui/widgets/ValueTextKnobs.h"

namespace RepetraTexts
{
// The free delay as the engines play it, in whole milliseconds.
inline juce::String delayMs (double v)
{
    return juce::String ((int) RepetraParameters::freeDelayMs ((float) v)) + " ms";
}
} // namespace RepetraTexts

// The Repetra Delay's Delay knob: its text is the engines' own law.
struct TolvexRepetraDelayKnobMI : ValueTextKnobDetail::KnobMI<ValueTextIntervals::fine, RepetraTexts::delayMs>
{
    using ValueTextSlider::ValueTextSlider;
};
