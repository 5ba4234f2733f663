#pragma once

#include "editor/LiveSwitchComponent.h"

class FloorComponent;
class MidiControl;
class TextParameterModel;

// The names of the live panel's slots, kept in the processor's text
// parameters (scenes 0-7, macro toggles 8-15, macro knobs 16-27): shown on the
// scene, toggle and knob labels and in the MIDI editor's name fields, with
// each MIDI editor row's assignment, and the macro names list (toggles 1-8,
// then knobs 1-12) that the module views' assignment menus read. Message
// thread only.
class SlotNames
{
public:
    static constexpr int numMacroNames = 20;

    SlotNames (TextParameterModel& texts, const MidiControl& midi, LiveSwitchComponent& panel, FloorComponent& floor);

    // The scene names copied, swapped and stored with the scene settings the
    // floor controller moves; indexes outside the scenes change nothing, and
    // the names are shown again either way.
    void copy (int source, int destination);
    void swap (int a, int b);
    void store (int index);

    // The scenes' names and rows; the macro toggles' and knobs' names, rows
    // and list; the other rows' assignments.
    void showSceneSlots();
    void showMacroSlots();
    void showOtherSlots();

    // Takes a renamed slot label's text (panel or MIDI editor) into its text
    // parameter and shows it everywhere. Returns the history message to send,
    // empty when the name did not change, the label names no slot, or live
    // edit mode is on for a scene or knob (the closing records those).
    juce::String rename (juce::Label* label, bool liveEditOn);

    // Refilled in place: the module views hold a pointer to it.
    juce::StringArray& getMacroNames() { return macroNames; }

private:
    // The text parameter a label shows, or -1.
    int slotOf (juce::Label* label);

    TextParameterModel& texts;
    const MidiControl& midi;
    LiveSwitchComponent& panel;
    FloorComponent& floor;
    juce::StringArray macroNames;
};
