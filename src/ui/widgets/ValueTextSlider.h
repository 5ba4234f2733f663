#pragma once

#include "ui/widgets/ValueTexts.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace ValueTextIntervals
{
inline constexpr double fine = 0.00001;
inline constexpr double percent = 0.0001;
inline constexpr double milli = 0.001;
// Single-precision numbers a little below 1/18 and 1/16: the top step lands
// just under 1, where the note index still rounds to 18 or 16.
inline constexpr double eighteenth = 0.05555552616715431;
inline constexpr double sixteenth = 0.062499962747097015;
} // namespace ValueTextIntervals

// A knob or slider whose value bubble shows its value in the unit of its
// parameter (text), with its own interval; the value itself stays
// normalised (0..1). The interval is named by reference: clang does not
// take a double itself as a template argument.
template <typename Base, const double& interval, juce::String (*text) (double)>
class ValueTextSlider : public Base
{
public:
    explicit ValueTextSlider (const juce::String& name) : Base (name) { this->setRange (0.0, 1.0, interval); }

    juce::String getTextFromValue (double value) override { return text (value); }
};

// A note-value control: its reports and its undo reference count steps (step
// k is k x the interval), the unit in which the module state keeps its
// parameter, so an undo restores the note value itself.
template <typename Base, int steps>
class StepHistory : public Base
{
public:
    using Base::Base;

protected:
    double historyScale() const override { return (double) steps; }
};

// Shows 10v and reads a typed number back as a tenth of it.
template <typename Base>
class TenTimesSlider : public ValueTextSlider<Base, ValueTextIntervals::fine, ValueTexts::tenTimes>
{
public:
    using ValueTextSlider<Base, ValueTextIntervals::fine, ValueTexts::tenTimes>::ValueTextSlider;

    double getValueFromText (const juce::String& typed) override { return juce::Slider::getValueFromText (typed) * 0.1; }
};
