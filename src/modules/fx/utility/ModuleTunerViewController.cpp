/*
 * Ties the tuner engine to the visibility of its strip: showing it sets the on parameter and
 * starts a timer, hiding it reverses both. A tick repaints only if a new frame was waiting.
 */
#include "modules/fx/utility/ModuleTunerViewController.h"

#include "ui/widgets/TolvexColours.h"
#include "ui/widgets/TolvexFonts.h"

ModuleTunerViewController::ModuleTunerViewController (const juce::String& name, TunerYin& t)
    : juce::Component (name),
      tuner (t)
{
    // The click flips the toggle before onClick runs, so muteFromButton() reads the new state.
    muteButton.setClickingTogglesState (true);
    muteButton.getLabel()->setText ("MUTE", juce::dontSendNotification);
    muteButton.onClick = [this] { muteFromButton(); };
    addAndMakeVisible (muteButton);
    // Built hidden: the tuner runs only while its view shows.
    juce::Component::setVisible (false);
}

ModuleTunerViewController::~ModuleTunerViewController()
{
    stopTimer();
}

void ModuleTunerViewController::muteFromButton()
{
    tuner.setParameter (TunerYin::muteParameter, muteButton.getToggleState() ? 1.0f : 0.0f);
}

void ModuleTunerViewController::setVisibleAndMuteTuner (bool on)
{
    muteButton.setToggleState (on, juce::dontSendNotification);
    // Called by hand because the silent toggle change doesn't trigger onClick. Mute is written
    // before setVisible() turns the engine on, so its first block is already muted.
    muteFromButton();
    setVisible (on);
}

void ModuleTunerViewController::setVisible (bool shouldBeVisible)
{
    tuner.setParameter (TunerYin::onParameter, shouldBeVisible ? 1.0f : 0.0f);
    if (shouldBeVisible)
        startTimerHz (displayRateHz);
    else
        stopTimer();
    juce::Component::setVisible (shouldBeVisible);
}

void ModuleTunerViewController::timerCallback()
{
    if (tuner.takeFrame (frame))
        repaint();
}

void ModuleTunerViewController::paint (juce::Graphics& g)
{
    g.fillAll (TolvexColours::panel);
    g.setColour (TolvexColours::accent.withAlpha (0.45f));
    g.setFont (TolvexFonts::arial (11.0f));
    // The 50 px trimmed keep the centred title clear of the mute button, which starts 46 px from
    // the right edge.
    g.drawText ("TUNER", getLocalBounds().withTrimmedRight (50), juce::Justification::centred, true);
}

void ModuleTunerViewController::resized()
{
    muteButton.setBounds (getWidth() - 46, (getHeight() - 16) / 2, 40, 16);
}
