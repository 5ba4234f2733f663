#pragma once

#include "plugin/processor/PluginProcessor.h"

// The processor the host loads: the plug-in layer's processor, which knows no
// window, with the plug-in window as its editor.
class QuorvelOneV2PluginWithEditor : public QuorvelOneV2PluginAudioProcessor
{
public:
    using QuorvelOneV2PluginAudioProcessor::QuorvelOneV2PluginAudioProcessor;

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }
};
