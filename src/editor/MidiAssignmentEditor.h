#pragma once

#include "editor/LiveSwitchComponent.h"

#include <functional>

class ActionMessageParts;
class EditorHistory;
class MidiControl;
class PresetSession;
class SlotNames;

// The window's side of the MIDI assignments: the learn and clear requests of
// the panel's controls and the MIDI editor's rows, the end of a learn, the
// MIDI editor's changes committed into MidiControl, and MidiControl's state
// shown in the MIDI editor. Every change of the assignments is one
// "MacroMidiChanged" history entry. Message thread only.
class MidiAssignmentEditor
{
public:
    // What it needs of the rest of the window and the processor.
    struct Links
    {
        // The "LOCK MIDI ADDRESS" setting.
        std::function<bool()> isLocked;
        std::function<void (bool)> lock;
        std::function<bool()> isLiveEditOn;
        // Sends a message to the window's handler.
        std::function<void (const juce::String&)> post;
    };

    MidiAssignmentEditor (MidiControl& midi, PresetSession& session, EditorHistory& history, LiveSwitchComponent& panel,
                          SlotNames& names, Links links);

    // Learn and clear of a row ("<sender> midiLearn|midiClear|allMidiClear
    // paramName:<slot>"), "PluginProcessor midiLearnt" and the MIDI editor's
    // commit "TolvexMacroMidi paramChanged"; false for any other message.
    bool receive (const ActionMessageParts& message);

    // A MIDI editor box changed: a setting or a row's type, channel or number.
    void boxChanged (ComboBoxCustom* box);
    // The total bank label took a text (any other label is ignored).
    void totalBankChanged (juce::Label* label);
    // Asks for a commit unless suppressed or the text's number (empty: -1)
    // equals current; true when it asked.
    bool commitIfChanged (int current, const juce::String& text, bool suppress);

    // The lock button, the setting file's name, the MIDI editor, the save
    // button and the panel height.
    void showSettings();

private:
    void learn (const juce::String& message, int first, int last);
    void clear (const juce::String& message, int first, int last, bool all);
    void recordLearn();
    void commitEditor();
    void requestCommit();
    bool settingChanged (ComboBoxCustom* box);
    void rowChanged (ComboBoxCustom* box);
    // The upright panel follows the MIDI editor's content height.
    void fitPanelHeight();

    MidiControl& midi;
    PresetSession& session;
    EditorHistory& history;
    LiveSwitchComponent& panel;
    SlotNames& names;
    Links links;
};
