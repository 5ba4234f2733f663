#pragma once

#include "ui/widgets/DialogSupport.h"
#include "ui/widgets/KickButtons.h"

// The about box: a picture of 710 x 430 with the program version written on
// it and a small close button. A drag anywhere on it moves its holder.
class TolvexSplashScreen : public juce::Component
{
public:
    explicit TolvexSplashScreen (const juce::String& name);

    void setVersion (juce::String& version);
    // The owner attaches the action that closes the box.
    Tolvex2StateKickButton* getCloseButton() { return &closeButton; }
    juce::Label& getVersionLabel() { return versionLabel; }

    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;

private:
    juce::Image background;
    juce::Label versionLabel { "versionLabel_" };
    Tolvex2StateKickButton closeButton { "closeButton_" };
};

// Holds the about picture at the window's view scale and lets the user drag
// it, never beyond the edges of the window.
class TolvexSplashScreenComponentDragger : public juce::Component
{
public:
    // The content is not owned.
    TolvexSplashScreenComponentDragger (juce::Component* content, float scale, const juce::String& name);

    void resized() override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;

private:
    juce::Component* const content;
    const float scale;
    DialogSupport::WindowDragger dragger;
};
