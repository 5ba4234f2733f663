// The window's one message handler: every dialog answer, every history
// message of its widgets and the live panel messages the floor controller
// passes on arrive here and are routed by their leading sender and verb; and
// the window's label and MIDI editor listeners.

#include "PluginEditor.h"

#include "plugin/controller/ActionRoutes.h"
#include "plugin/controller/ActionMessageParts.h"
#include "plugin/processor/PluginProcessor.h"

using Editor = QuorvelOneV2PluginAudioProcessorEditor;

// The window's own messages; the objects that opened a dialog take its
// answers first, the history, MIDI assignments and scenes theirs after
// (actionListenerCallback).
const ActionRoute<Editor> Editor::routes[] = {
    { "Tolvex2StateKickDeleteButton clearMidiSetting", &Editor::clearMidiSetting },
};

void Editor::actionListenerCallback (const juce::String& message)
{
    if (windowScale->answer (message) || presetFiles->answer (message) || midiSettingFiles->answer (message)
        || routeAction (routes, *this, message))
        return;
    const ActionMessageParts parsed (message);
    // No two of them answer the same sender and verb.
    if (! history->receive (parsed) && ! midiAssignments->receive (parsed))
        scenes->receive (parsed);
}

//==============================================================================
void Editor::labelTextChanged (juce::Label* label)
{
    auto& bar = *globalComponent;
    if (label == bar.presetMenu.get())
        processor.getPresetSession().presetChanged (0);
    else if (label == bar.bpmLabel.get())
        tempo->labelChanged();
    else
        midiAssignments->totalBankChanged (label);
    const auto renamed = slotNames->rename (label, liveEdit->isOn());
    if (renamed.isNotEmpty())
        actionListenerCallback (renamed);
}

void Editor::comboBoxCustomChanged (ComboBoxCustom* box)
{
    midiAssignments->boxChanged (box);
}

