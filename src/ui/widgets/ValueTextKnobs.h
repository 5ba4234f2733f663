#pragma once

#include "ui/widgets/TolvexKnob.h"
#include "ui/widgets/ValueTextSlider.h"

// Knobs whose value bubble shows the unit of their parameter (the texts are
// in ValueTexts). Panels pick the class that fits each parameter; module
// kinds add classes of their own the same way.

namespace ValueTextKnobDetail
{
template <const double& interval, juce::String (*text) (double)>
using Knob = ValueTextSlider<TolvexKnob, interval, text>;
template <const double& interval, juce::String (*text) (double)>
using KnobMI = ValueTextSlider<TolvexKnobMI, interval, text>;
} // namespace ValueTextKnobDetail

// clang-format off
struct TolvexKnob10 : TenTimesSlider<TolvexKnob> { using TenTimesSlider::TenTimesSlider; };
struct TolvexKnob10MI : TenTimesSlider<TolvexKnobMI> { using TenTimesSlider::TenTimesSlider; };
struct TolvexKnobLR : ValueTextKnobDetail::Knob<ValueTextIntervals::percent, ValueTexts::leftRight> { using ValueTextSlider::ValueTextSlider; };
struct TolvexKnobLRMI : ValueTextKnobDetail::KnobMI<ValueTextIntervals::percent, ValueTexts::leftRight> { using ValueTextSlider::ValueTextSlider; };
struct TolvexKnobDryWet : ValueTextKnobDetail::Knob<ValueTextIntervals::percent, ValueTexts::dryWetKnob> { using ValueTextSlider::ValueTextSlider; };
struct TolvexKnobWidth : ValueTextKnobDetail::Knob<ValueTextIntervals::percent, ValueTexts::percent> { using ValueTextSlider::ValueTextSlider; };
struct TolvexKnob2dBMI : ValueTextKnobDetail::KnobMI<ValueTextIntervals::fine, ValueTexts::gain2dB> { using ValueTextSlider::ValueTextSlider; };
struct TolvexKnobGEQMI : ValueTextKnobDetail::KnobMI<ValueTextIntervals::fine, ValueTexts::eq15dB> { using ValueTextSlider::ValueTextSlider; };
struct TolvexModDelayFreq20HzMaxLog10KnobMI : ValueTextKnobDetail::KnobMI<ValueTextIntervals::fine, ValueTexts::rate20HzLog10> { using ValueTextSlider::ValueTextSlider; };
struct TolvexModDelayFreq20HzMaxLog30KnobMI : ValueTextKnobDetail::KnobMI<ValueTextIntervals::fine, ValueTexts::rate20HzLog30> { using ValueTextSlider::ValueTextSlider; };
struct TolvexDelay10MSKnobMI : ValueTextKnobDetail::KnobMI<ValueTextIntervals::fine, ValueTexts::delay10ms> { using ValueTextSlider::ValueTextSlider; };
struct Tolvex2000msLog25KnobMI : ValueTextKnobDetail::KnobMI<ValueTextIntervals::fine, ValueTexts::delay2000msLog> { using ValueTextSlider::ValueTextSlider; };
struct Tolvex10to300msAntiLogKnobMI : ValueTextKnobDetail::KnobMI<ValueTextIntervals::fine, ValueTexts::delay10To300ms> { using ValueTextSlider::ValueTextSlider; };
struct TolvexMidLowFreqKnobMI : ValueTextKnobDetail::KnobMI<ValueTextIntervals::fine, ValueTexts::midLowHz> { using ValueTextSlider::ValueTextSlider; };
struct TolvexMidHighFreqKnobMI : ValueTextKnobDetail::KnobMI<ValueTextIntervals::fine, ValueTexts::midHighHz> { using ValueTextSlider::ValueTextSlider; };
struct HPLPHighpassKnobMI : ValueTextKnobDetail::KnobMI<ValueTextIntervals::fine, ValueTexts::highpassHz> { using ValueTextSlider::ValueTextSlider; };
struct HPLPLowpassKnobMI : ValueTextKnobDetail::KnobMI<ValueTextIntervals::fine, ValueTexts::lowpassHz> { using ValueTextSlider::ValueTextSlider; };
struct SilencerThresholdKnobMI : ValueTextKnobDetail::KnobMI<ValueTextIntervals::fine, ValueTexts::gateThreshold> { using ValueTextSlider::ValueTextSlider; };
struct SilencerAttackKnobMI : ValueTextKnobDetail::KnobMI<ValueTextIntervals::fine, ValueTexts::gateAttack> { using ValueTextSlider::ValueTextSlider; };
struct SilencerDecayKnobMI : ValueTextKnobDetail::KnobMI<ValueTextIntervals::fine, ValueTexts::gateDecay> { using ValueTextSlider::ValueTextSlider; };
struct TolvexFreq100To20000LogPotKnobMI : ValueTextKnobDetail::KnobMI<ValueTextIntervals::milli, ValueTexts::freq100To20000> { using ValueTextSlider::ValueTextSlider; };
struct TolvexDelay1000MSKnob : ValueTextKnobDetail::Knob<ValueTextIntervals::fine, ValueTexts::delay1000ms> { using ValueTextSlider::ValueTextSlider; };
struct TolvexReferenceFrequencyKnob : ValueTextKnobDetail::Knob<ValueTextIntervals::fine, ValueTexts::referencePitch> { using ValueTextSlider::ValueTextSlider; };
struct TolvexFreq100To20000LogPotKnob : ValueTextKnobDetail::Knob<ValueTextIntervals::milli, ValueTexts::freq100To20000> { using ValueTextSlider::ValueTextSlider; };
// clang-format on

// Shows 100v - 50 as a whole number and reads a typed one back.
struct TolvexKnobPlusMin50Int : ValueTextKnobDetail::Knob<ValueTextIntervals::milli, ValueTexts::plusMinus50>
{
    using ValueTextSlider::ValueTextSlider;
    double getValueFromText (const juce::String& typed) override
    {
        return (juce::Slider::getValueFromText (typed) + 50.0) / 100.0;
    }
};

// The note-value knobs report their history in steps (StepHistory).
struct TolvexModDelaySyncKnobMI : StepHistory<ValueTextKnobDetail::KnobMI<ValueTextIntervals::eighteenth, ValueTexts::modulationNote>, 18>
{
    using StepHistory::StepHistory;
};

struct TolvexDelaySyncKnobMI : StepHistory<ValueTextKnobDetail::KnobMI<ValueTextIntervals::sixteenth, ValueTexts::delayNote>, 16>
{
    using StepHistory::StepHistory;
};
