#pragma once

#include "editor/MidiRowControls.h"
#include "editor/MidiSettingsControls.h"

#include <array>
#include <memory>

class MidiControl;

// The table in which the user edits how incoming MIDI drives the plug-in:
// the global MIDI settings (`MidiSettingsControls`) and, per MIDI target of
// the live panel (scenes, macro toggles, expression knobs, preset steps, tap
// tempo, tuner), a row (`MidiRowControls`) with the message type, channel and
// number it answers to and learn and clear buttons. It builds, lays out,
// paints and enables its controls; the window names them, listens to them
// and moves values between them and the plug-in's MIDI state (through
// `showMidiState` and `storeInto`).
class MidiEditorComponent : public juce::Component
{
public:
    // The four groups of rows and the MIDI slot of each row.
    enum class Group
    {
        liveSwitch, // scenes, slots 0..7
        macroSwitch, // macro toggles, slots 8..15
        macroKnob, // expression knobs, slots 16 and 17
        other // previous preset, next preset, tap tempo, tuner: slots 28..31
    };
    static constexpr std::array<Group, 4> groups { Group::liveSwitch, Group::macroSwitch, Group::macroKnob, Group::other };
    static int rowCount (Group group);
    static int slotOf (Group group, int row);

    // Content heights of the two modes.
    static constexpr int standardHeight = 782;
    static constexpr int moduloHeight = 860;

    explicit MidiEditorComponent (const juce::String& name);
    ~MidiEditorComponent() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    // Enables (false) or disables (true) every assignment control; the names
    // and the program-change settings are never touched. The previous and
    // next preset rows stay disabled while modulo program changes select
    // presets.
    void disableComponentExceptName (bool disable);

    // The height the content needs for the program-change type shown.
    int contentHeight() const { return settings.isModulo() ? moduloHeight : standardHeight; }

    MidiSettingsControls& getSettings() { return settings; }
    // A row's controls; null for a row outside the group.
    MidiRowControls* getRow (Group group, int row) const;

    // Shows the MIDI settings and every row's assignment, without
    // notification; values outside a box's items show nothing selected.
    void showMidiState (const MidiControl& midi);
    // Copies every control into the MIDI state through its setters: the
    // settings, then the rows in slot order.
    void storeInto (MidiControl& midi) const;

private:
    MidiSettingsControls settings { *this };
    std::array<juce::Label, 16> headerLabels;
    // In group order.
    std::array<std::unique_ptr<MidiRowControls>, 22> rows;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidiEditorComponent)
};
