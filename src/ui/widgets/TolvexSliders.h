#pragma once

#include "ui/widgets/MacroMenu.h"
#include "ui/widgets/ReportingSlider.h"
#include "ui/widgets/ValueTextSlider.h"

// A linear slider that draws one handle picture at its natural size where
// the value puts it; the track belongs to the panel's background.
class HandleImageSlider : public ReportingSlider
{
public:
    void setHandleImage (juce::Image picture);
    void paint (juce::Graphics& g) override;

protected:
    using ReportingSlider::ReportingSlider;

    juce::Image handleImage;
    int handleHeight = 0;
    int handleWidth = 0;
};

// Reports "TolvexVerticalSlider paramName:..."; hides the pointer while held.
class TolvexVerticalSlider : public HandleImageSlider
{
public:
    explicit TolvexVerticalSlider (const juce::String& name);

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
};

// Reports "TolvexHorizontalSlider paramName:...".
class TolvexHorizontalSlider : public HandleImageSlider
{
public:
    explicit TolvexHorizontalSlider (const juce::String& name);
};

// The vertical slider with the knobs' macro-assignment menu.
class TolvexVerticalSliderMI : public MacroAssignable<TolvexVerticalSlider, MacroMenu::Kind::knob>
{
public:
    explicit TolvexVerticalSliderMI (const juce::String& name);
};

// The volume pedal's fader: its value text is the gain of the taper law and
// the maximum output its panel sets (VolumeLaws), both 0 when built.
class TolvexFaderSliderMI : public TolvexVerticalSliderMI
{
public:
    explicit TolvexFaderSliderMI (const juce::String& name);

    void setTaper (int index) { taper = index; }
    void setMaxOutput (int index) { maxOutput = index; }
    int getTaper() const { return taper; }
    int getMaxOutput() const { return maxOutput; }

    juce::String getTextFromValue (double value) override;

private:
    int taper = 0, maxOutput = 0;
};

// clang-format off
struct TolvexVerticalSlider10MI : TenTimesSlider<TolvexVerticalSliderMI> { using TenTimesSlider::TenTimesSlider; };
struct TolvexHorizontalSlider10 : TenTimesSlider<TolvexHorizontalSlider> { using TenTimesSlider::TenTimesSlider; };
struct TolvexGainEQSliderMI : ValueTextSlider<TolvexVerticalSliderMI, ValueTextIntervals::fine, ValueTexts::eq15dBShort> { using ValueTextSlider::ValueTextSlider; };
struct TolvexGainEQ12SliderMI : ValueTextSlider<TolvexVerticalSliderMI, ValueTextIntervals::fine, ValueTexts::eq12dB> { using ValueTextSlider::ValueTextSlider; };
struct TolvexLog15SliderMI : ValueTextSlider<TolvexVerticalSliderMI, ValueTextIntervals::fine, ValueTexts::log15dB> { using ValueTextSlider::ValueTextSlider; };
struct TolvexVerticalSliderMixMI : ValueTextSlider<TolvexVerticalSliderMI, ValueTextIntervals::fine, ValueTexts::dryWetSlider> { using ValueTextSlider::ValueTextSlider; };
struct TolvexLog10ModDelay20HzMaxVerticalMI : ValueTextSlider<TolvexVerticalSliderMI, ValueTextIntervals::fine, ValueTexts::rate20HzLog10> { using ValueTextSlider::ValueTextSlider; };
struct TolvexLog25ModDelay20HzMaxVerticalMI : ValueTextSlider<TolvexVerticalSliderMI, ValueTextIntervals::fine, ValueTexts::rate20HzLog25> { using ValueTextSlider::ValueTextSlider; };
struct TolvexFreq10to990HzMaxVerticalMI : ValueTextSlider<TolvexVerticalSliderMI, ValueTextIntervals::fine, ValueTexts::crossover10To1000Hz> { using ValueTextSlider::ValueTextSlider; };
struct TolvexLog10Rate001to20HzMaxVerticalMI : ValueTextSlider<TolvexVerticalSliderMI, ValueTextIntervals::fine, ValueTexts::rate001To20Hz> { using ValueTextSlider::ValueTextSlider; };
struct TolvexSweeporFreqVerticalMI : ValueTextSlider<TolvexVerticalSliderMI, ValueTextIntervals::fine, ValueTexts::sweepFrequency> { using ValueTextSlider::ValueTextSlider; };
struct TolvexHorizontalSliderLR : ValueTextSlider<TolvexHorizontalSlider, ValueTextIntervals::percent, ValueTexts::leftRight> { using ValueTextSlider::ValueTextSlider; };
struct TolvexHorizontalSliderAB : ValueTextSlider<TolvexHorizontalSlider, ValueTextIntervals::percent, ValueTexts::aB> { using ValueTextSlider::ValueTextSlider; };
struct TolvexLog10ModDelay01to25HzMaxVerticalMI : ValueTextSlider<TolvexVerticalSliderMI, ValueTextIntervals::fine, ValueTexts::rate25HzLog10> { using ValueTextSlider::ValueTextSlider; };
struct TolvexLog10ModDelay06to4kHzMaxVerticalMI : ValueTextSlider<TolvexVerticalSliderMI, ValueTextIntervals::fine, ValueTexts::carrier4kHzLog10> { using ValueTextSlider::ValueTextSlider; };
struct TolvexVerticalRise4000msSliderMI : ValueTextSlider<TolvexVerticalSliderMI, ValueTextIntervals::fine, ValueTexts::rise4000msLog10> { using ValueTextSlider::ValueTextSlider; };
// clang-format on

// The note-value slider reports its history in steps, as the note-value knobs do.
struct TolvexModDelaySyncVerticalSliderMI
    : StepHistory<ValueTextSlider<TolvexVerticalSliderMI, ValueTextIntervals::eighteenth, ValueTexts::modulationNote>, 18>
{
    using StepHistory::StepHistory;
};
