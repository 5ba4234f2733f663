#pragma once

#include "ui/widgets/FilmStrip.h"
#include "ui/widgets/MacroMenu.h"
#include "ui/widgets/ReportingSwitch.h"
#include "ui/widgets/RightClickInert.h"

// Image toggles whose strips show hover and pressed looks as well as on and
// off. Each draws its frame scaled into the whole button. In the frame
// choices, `toggling` is whether clicking toggles the state, `on` the toggle
// state, `over` and `down` the toolkit's hover and pressed looks.

// Frames: off, pressed, on (or normal, pressed, under the mouse when the
// owner switched toggling off). No history reports.
class Tolvex3StateButton : public RightClickInert<juce::Button>
{
public:
    explicit Tolvex3StateButton (const juce::String& name);

    void setImage (juce::Image picture);
    // Swaps the roles of frames 0 and 2; does not repaint.
    void setImageOrientation (bool orientation);
    virtual int getImageHeight();
    virtual int getImageWidth();

    static int frameFor (bool toggling, bool on, bool over, bool down, bool orientation);

protected:
    void paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    FilmStrip::Strip strip { 3 };
    bool imageOrientation = false;
};

// Frames: off, off under the mouse, pressed, on, on under the mouse; with
// the two-state switch's history reports.
class Tolvex5StateButton : public ReportingSwitch
{
public:
    explicit Tolvex5StateButton (const juce::String& name);

    void setImage (juce::Image picture);

    static int frameFor (bool toggling, bool on, bool over, bool down);

protected:
    void paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
};

// With the switches' macro-assignment menu, which opens on a right press
// even when the button is disabled.
class Tolvex5StateButtonMI : public MacroAssignable<Tolvex5StateButton, MacroMenu::Kind::toggle, true>
{
public:
    explicit Tolvex5StateButtonMI (const juce::String& name);
};

// Frames: off, off under the mouse, off pressed, on, on under the mouse, on
// pressed; with history reports.
class Tolvex6StateButton : public ReportingSwitch
{
public:
    explicit Tolvex6StateButton (const juce::String& name);

    // Swapped: the on and off halves trade places.
    void setImage (juce::Image picture, bool swapped);

    static int frameFor (bool toggling, bool on, bool over, bool down, bool swapped);

protected:
    void paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    bool imageInverted = false;
};
