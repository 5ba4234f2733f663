#pragma once

#include "ui/widgets/FilmStrip.h"
#include "ui/widgets/MacroMenu.h"
#include "ui/widgets/ReportingSlider.h"

// The rotary control: a slider holding 0..1 that draws one frame of a film
// strip and reports "TolvexKnob paramName:... oldValue:... curValue:...".
// Its parent sets the module parameter on value changes (slider listener)
// and forwards the reports to the undo history (action listener).
class TolvexKnob : public ReportingSlider
{
public:
    explicit TolvexKnob (const juce::String& name);

    // Takes the strip of frameCount frames stacked from the top (the top
    // frame for 0); a null image leaves the knob drawing nothing. The flag is
    // stored only.
    void setImage (juce::Image strip, int frameCount, bool flag);

    void paint (juce::Graphics& g) override;

protected:
    FilmStrip::Strip filmStrip { 0 };
    bool stripFlag = false;
};

// The knob with the macro-assignment menu: a right press offers "None" and
// macro knobs 1 and 2 and reports "MacroParameterIndexMenu ...".
// The index is 0 (none), 9 or 10.
class TolvexKnobMI : public MacroAssignable<TolvexKnob, MacroMenu::Kind::knob>
{
public:
    explicit TolvexKnobMI (const juce::String& name);
};
