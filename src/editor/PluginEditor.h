#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

class QuorvelOneV2PluginAudioProcessor;

// The plug-in window: for now an empty window of the default layout's size.
class QuorvelOneV2PluginAudioProcessorEditor : public juce::AudioProcessorEditor
{
public:
    static constexpr int defaultWidth = 1080;
    static constexpr int defaultHeight = 748;

    explicit QuorvelOneV2PluginAudioProcessorEditor (QuorvelOneV2PluginAudioProcessor& processor);

    void paint (juce::Graphics& g) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QuorvelOneV2PluginAudioProcessorEditor)
};
