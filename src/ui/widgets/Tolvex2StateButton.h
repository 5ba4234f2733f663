#pragma once

#include "ui/widgets/MacroMenu.h"
#include "ui/widgets/ReportingSwitch.h"

// The on/off switch: a two-frame strip, frame 0 (off) above frame 1 (on),
// drawn scaled into the button.
class Tolvex2StateButton : public ReportingSwitch
{
public:
    explicit Tolvex2StateButton (const juce::String& name);

    // Inverted: frame 0 shows on.
    void setImage (juce::Image picture, bool inverted);

protected:
    void paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    // The frame for the state (toggle state, or the pressed look of a
    // non-toggling button), after the inversion.
    int frameToShow (bool shouldDrawButtonAsDown) const;

    bool imageInverted = false;
};

// The switch with the macro-assignment menu: a right press offers "None" and
// macro toggles 1 to 8 and reports "MacroParameterIndexMenu ...".
// The index is 0 (none) or 1 to 8.
class Tolvex2StateButtonMI : public MacroAssignable<Tolvex2StateButton, MacroMenu::Kind::toggle>
{
public:
    explicit Tolvex2StateButtonMI (const juce::String& name);
};

// The name label that a text switch puts on itself: presses, releases and
// double clicks go to the button below.
class TolvexLabelForButton : public juce::Label
{
public:
    using juce::Label::Label;

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseDoubleClick (const juce::MouseEvent& e) override;
};

// A switch showing a text label beside an optional strip; it makes no
// history reports.
class Tolvex2StateTextButton : public Tolvex2StateButton
{
public:
    explicit Tolvex2StateTextButton (const juce::String& name);

    juce::Label* getLabel();

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void resized() override;

protected:
    void paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

private:
    TolvexLabelForButton label;
};
