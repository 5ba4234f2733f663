#pragma once

#include "ui/widgets/FilmStrip.h"
#include "ui/widgets/RightClickInert.h"

// Push buttons that act on a click (the owner listens to the toolkit's click
// notification) and fall back when released. They report no history.

// A two-frame strip (up above down) drawn scaled into the button.
class Tolvex2StateKickButton : public RightClickInert<juce::Button>
{
public:
    explicit Tolvex2StateKickButton (const juce::String& name);

    // Inverted: frame 1 shows the button up.
    void setImage (juce::Image picture, bool inverted);

protected:
    void paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    int frameToShow (bool shouldDrawButtonAsDown) const { return (shouldDrawButtonAsDown != imageInverted) ? 1 : 0; }

    FilmStrip::Strip strip { 2 };
    bool imageInverted = false;
};

// The frame at its natural size, centred, moved by an offset.
class Tolvex2StateKickButtonFreeImageSize : public Tolvex2StateKickButton
{
public:
    explicit Tolvex2StateKickButtonFreeImageSize (const juce::String& name);

    // Does not repaint.
    void setImageAdd (int x, int y);

protected:
    void paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    int imageOffsetX = 0;
    int imageOffsetY = 0;
};

// Buttons that paint a vector icon scaled to their bounds in the accent
// colour (alpha 0.8 pressed, 0.5 up, 0.3 disabled).
class TolvexIconButton : public RightClickInert<juce::Button>
{
public:
    explicit TolvexIconButton (const juce::String& name);

    // The fill colour for the button's look.
    static juce::Colour iconColour (bool enabled, bool down);

protected:
    void paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    virtual void paintIcon (juce::Graphics& g, float w, float h) = 0;
};

// An open book.
class Tolvex2StateKickLearnButton : public TolvexIconButton
{
public:
    using TolvexIconButton::TolvexIconButton;

protected:
    void paintIcon (juce::Graphics& g, float w, float h) override;
};

// A floppy disk.
class Tolvex2StateKickSaveButton : public TolvexIconButton
{
public:
    using TolvexIconButton::TolvexIconButton;

protected:
    void paintIcon (juce::Graphics& g, float w, float h) override;
};

// A folder.
class Tolvex2StateKickLoadButton : public TolvexIconButton
{
public:
    using TolvexIconButton::TolvexIconButton;

protected:
    void paintIcon (juce::Graphics& g, float w, float h) override;
};

// A cross.
class Tolvex2StateKickDeleteButton : public TolvexIconButton
{
public:
    using TolvexIconButton::TolvexIconButton;

protected:
    void paintIcon (juce::Graphics& g, float w, float h) override;
};
