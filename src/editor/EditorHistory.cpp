// Undo and redo of the history entries, and the history messages of the
// window's own widgets.

#include "PluginEditor.h"

#include "plugin/documents/SafeXml.h"
#include "plugin/processor/PluginProcessor.h"

using Editor = QuorvelOneV2PluginAudioProcessorEditor;

namespace
{
bool isMainPresetEntry (const juce::XmlElement& entry)
{
    return SafeXml::hasTag (&entry, "MainPresetChanged") || SafeXml::hasTag (&entry, "MainPresetCleared");
}
} // namespace

void Editor::undoXmlHistory()
{
    if (const auto* entry = processor.undoXmlHistory())
        if (isMainPresetEntry (*entry))
            replayMainPreset (SafeXml::firstChild (*entry, "OldMainPreset"));
    checkUndoRedoAvailable();
}

void Editor::redoXmlHistory()
{
    if (const auto* entry = processor.redoXmlHistory())
        if (isMainPresetEntry (*entry))
            replayMainPreset (SafeXml::firstChild (*entry, "NewMainPreset"));
    checkUndoRedoAvailable();
}

void Editor::replayMainPreset (const juce::XmlElement* side)
{
    const auto* document = side != nullptr ? side->getFirstChildElement() : nullptr;
    if (document == nullptr)
        return;
    processor.setCurrentPresetPath (document->getStringAttribute ("presetPath"));
    floorController->clearModules();
    processor.readPreset (document, true);
    floorController->loadView();
    floorController->setInsertViewToBack();
    floorController->arrangeModelInputsOutputs();
    loadMainParametersState();
}

// The entries of these messages are not recorded yet.
void Editor::recordMacroParamChange (const juce::String&) {}
void Editor::recordSwitchTypeOrNameChange (const juce::String&) {}
void Editor::recordLiveEditMode (const juce::String&) {}
void Editor::recordMainParamChange (const juce::String&) {}
