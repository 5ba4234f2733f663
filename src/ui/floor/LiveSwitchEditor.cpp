#include "ui/floor/LiveSwitchEditor.h"

#include "ui/resources/ButtonBinImg.h"

LiveSwitchEditor::LiveSwitchEditor (const juce::String& name)
    : juce::Component (name)
{
    addAndMakeVisible (onSwitch);
    onSwitch.setImage (juce::ImageCache::getFromMemory (ButtonBinImg::button_live_5020_2_png,
                                                        ButtonBinImg::button_live_5020_2_pngSize),
                       false);
}

void LiveSwitchEditor::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    g.setColour (juce::Colours::black.withAlpha (0.75f));
    g.fillRoundedRectangle (bounds, 3.0f);
    g.setColour (juce::Colours::white);
    g.drawRoundedRectangle (bounds.getX() + 1.0f, bounds.getY() + 1.0f, bounds.getWidth() - 3.0f,
                            bounds.getHeight() - 3.0f, 3.0f, 1.0f);
}

void LiveSwitchEditor::resized()
{
    onSwitch.setBounds (4, 4, 50, 20);
}
