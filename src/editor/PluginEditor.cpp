#include "PluginEditor.h"

#include "plugin/processor/PluginProcessor.h"

QuorvelOneV2PluginAudioProcessorEditor::QuorvelOneV2PluginAudioProcessorEditor (QuorvelOneV2PluginAudioProcessor& p)
    : juce::AudioProcessorEditor (p)
{
    setSize (defaultWidth, defaultHeight);
}

void QuorvelOneV2PluginAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff202124));
}
