#pragma once

#include "ui/widgets/FilmStrip.h"

// One frame of a film strip chosen by a value from 0 to 1, like a knob that
// cannot be turned: level meters, indicator lights. Its owner sets the value,
// usually from a meter timer, so it repaints only when the frame changes.
class TolvexImage : public juce::Component
{
public:
    explicit TolvexImage (const juce::String& name);

    // Takes a strip of frameCount frames (the top one for 0); a null image
    // leaves the component drawing nothing. The shown frame is kept.
    void setImage (juce::Image& strip, int frameCount);
    // Frame (frameCount - 1) x v to the nearest, kept inside the strip.
    void setValue (float v);
    int getFrame() const { return currentFrame; }

    void paint (juce::Graphics& g) override;

protected:
    FilmStrip::Strip filmStrip { 0 };
    int currentFrame = 0;
};

// The dark overlay a module panel lays over itself when its module's data
// files are missing or broken. Presses and drags go on to the panel below.
class TolvexAnchoredWarning : public juce::Component
{
public:
    explicit TolvexAnchoredWarning (const juce::String& name);

    static const juce::String warning;

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    juce::Label& getWarningText() { return warningText; }

private:
    juce::Label warningText;
};
