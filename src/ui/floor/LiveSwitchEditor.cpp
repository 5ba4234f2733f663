/*
 * Paints a cover over its whole area with one switch at a fixed place, and leaves the click to
 * whoever adds a listener to that switch, as ModuleContainerViewController does.
 */
#include "ui/floor/LiveSwitchEditor.h"

#include "ui/floor/PanelWidgets.h"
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
    PanelWidgets::paintCover (g, getLocalBounds());
}

void LiveSwitchEditor::resized()
{
    onSwitch.setBounds (4, 4, 50, 20);
}
