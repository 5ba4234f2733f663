/*
 * Builds the processor the host loads and, on request, its window; the caller owns each returned
 * object.
 */
#include "editor/PluginWithEditor.h"

#include "editor/PluginEditor.h"

juce::AudioProcessorEditor* QuorvelOneV2PluginWithEditor::createEditor()
{
    return new QuorvelOneV2PluginAudioProcessorEditor (*this);
}

// The wrappers' factory function.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new QuorvelOneV2PluginWithEditor();
}
