// The MIDI settings on the live switch panel, and clearing them, recorded as
// one history entry.

#include "PluginEditor.h"

#include "plugin/processor/PluginProcessor.h"

using Editor = QuorvelOneV2PluginAudioProcessorEditor;

void Editor::clearMidiSetting (const juce::String&)
{
    auto entry = std::make_unique<juce::XmlElement> ("MidiSettingChanged");
    entry->addChildElement (MidiSettingFiles::entrySide ("OldProperties", processor.getPresetSession(), processor.getMidiControl()).release());

    processor.getControls().setLockMidiSettings (false);
    processor.getPresetSession().setMidiSettingFilePath (juce::File());
    processor.getMidiControl().resetToDefaults();

    slotNames->showSceneSlots();
    slotNames->showMacroSlots();
    slotNames->showOtherSlots();
    midiAssignments->showSettings();

    entry->addChildElement (MidiSettingFiles::entrySide ("NewProperties", processor.getPresetSession(), processor.getMidiControl()).release());
    history->record (std::move (entry), true);
}
