// Scene names copied, swapped and stored with the scene settings the floor
// controller moves; the names live in the processor's text parameters.
#include "editor/PluginEditor.h"

#include "plugin/processor/PluginProcessor.h"

namespace
{
// Valid scene numbers run from 0 to numCells - 1. The text parameters with those same numbers hold
// the scene names.
bool isScene (int i)
{
    return i >= 0 && i < LiveSwitchComponent::numCells;
}
} // namespace

// When either number is out of range nothing is written, but the names are still reloaded, so the
// display matches the stored text either way.
void QuorvelOneV2PluginAudioProcessorEditor::copyLiveSwitchName (int source, int destination)
{
    if (isScene (source) && isScene (destination))
        processor.getTextParameters().setTextParameter (destination, processor.getTextParameters().getTextParameter (source));
    loadLiveSwitchNames();
}

void QuorvelOneV2PluginAudioProcessorEditor::swapLiveSwitchName (int a, int b)
{
    if (isScene (a) && isScene (b))
    {
        // auto drops any reference, so this is a copy of the first name and it survives the write
        // to a on the next line.
        const auto nameA = processor.getTextParameters().getTextParameter (a);
        processor.getTextParameters().setTextParameter (a, processor.getTextParameters().getTextParameter (b));
        processor.getTextParameters().setTextParameter (b, nameA);
    }
    loadLiveSwitchNames();
}

void QuorvelOneV2PluginAudioProcessorEditor::saveCurrentLiveSwitchName (int index)
{
    if (isScene (index))
        processor.getTextParameters().setTextParameter (index, processor.getTextParameters().getTextParameter (index));
    loadLiveSwitchNames();
}
