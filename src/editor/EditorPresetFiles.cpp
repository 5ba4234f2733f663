// The MIDI settings on the live switch panel, and clearing them, recorded as
// one history entry.

#include "PluginEditor.h"

#include "plugin/processor/PluginProcessor.h"

using Editor = QuorvelOneV2PluginAudioProcessorEditor;

void Editor::showMidiSettings()
{
    auto& panel = *liveSwitchComponent;
    panel.getLockMidiSettingButton()->setToggleState (processor.getControls().getLockMidiSettings(), juce::dontSendNotification);
    panel.getMidiSettingPathLabel()->setText (processor.getPresetSession().getMidiSettingFilePath().getFileNameWithoutExtension(),
                                              juce::dontSendNotification);
    panel.getMidiEditor()->showMidiState (processor.getMidiControl());
    const bool fixed = processor.getMidiControl().getFixedMapping().inUse.load();
    panel.getMidiFileSaveButton()->setEnabled (! fixed);
    panel.getMidiEditor()->disableComponentExceptName (fixed);
    changeLiveSwitchComponentHeight();
}

void Editor::clearMidiSetting (const juce::String&)
{
    auto entry = std::make_unique<juce::XmlElement> ("MidiSettingChanged");
    entry->addChildElement (MidiSettingFiles::entrySide ("OldProperties", processor.getPresetSession(), processor.getMidiControl()).release());

    processor.getControls().setLockMidiSettings (false);
    processor.getPresetSession().setMidiSettingFilePath (juce::File());
    processor.getMidiControl().resetToDefaults();

    loadLiveSwitchNames();
    loadMacroParameterNames();
    loadOtherMidiAddress();
    showMidiSettings();

    entry->addChildElement (MidiSettingFiles::entrySide ("NewProperties", processor.getPresetSession(), processor.getMidiControl()).release());
    recordHistory (std::move (entry), true);
}
