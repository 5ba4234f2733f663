#include "plugin/processor/PluginProcessor.h"

// The wrappers' factory function.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new QuorvelOneV2PluginAudioProcessor();
}
