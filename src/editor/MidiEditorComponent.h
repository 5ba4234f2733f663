#pragma once

#include "ui/widgets/ComboBoxCustom.h"
#include "ui/widgets/KickButtons.h"

#include <array>
#include <memory>

class MidiControl;

// The table in which the user edits how incoming MIDI drives the plug-in:
// the global MIDI settings and, per MIDI target of the live panel (scenes,
// macro toggles, expression knobs, preset steps, tap tempo, tuner), the
// message type, channel and number it answers to, with learn and clear
// buttons. It builds, lays out, paints and enables its controls; the window
// names them, listens to them and moves values between them and the
// plug-in's MIDI state (through `showMidiState` and `storeInto`).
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

    // Whether the program-change type box shows modulo, and the height the
    // content needs for it.
    bool isModulo() const;
    int contentHeight() const { return isModulo() ? moduloHeight : standardHeight; }

    ComboBoxCustom* getMidiInputChannel() { return &midiInputChannel; }
    ComboBoxCustom* getMidiProgramChangeType() { return &midiProgramChangeType; }
    ComboBoxCustom* getMidiProgramPerBank() { return &midiProgramPerBank; }
    juce::Label* getMidiTotalBank() { return &midiTotalBank; }
    ComboBoxCustom* getMidiAutoPresetChange() { return &midiAutoPresetChange; }

    // Row controls; null for a row outside the group.
    juce::Label* getName (Group group, int row);
    ComboBoxCustom* getType (Group group, int row);
    ComboBoxCustom* getChannel (Group group, int row);
    ComboBoxCustom* getNumber (Group group, int row);
    juce::Button* getLearnButton (Group group, int row);
    juce::Button* getClearButton (Group group, int row);

    juce::Label* getLiveSwitchName (int i) { return getName (Group::liveSwitch, i); }
    ComboBoxCustom* getLiveSwitchType (int i) { return getType (Group::liveSwitch, i); }
    ComboBoxCustom* getLiveSwitchChannel (int i) { return getChannel (Group::liveSwitch, i); }
    ComboBoxCustom* getLiveSwitchNumber (int i) { return getNumber (Group::liveSwitch, i); }
    juce::Button* getLiveSwitchLearnButton (int i) { return getLearnButton (Group::liveSwitch, i); }
    juce::Button* getLiveSwitchClearButton (int i) { return getClearButton (Group::liveSwitch, i); }
    juce::Label* getMacroSwitchName (int i) { return getName (Group::macroSwitch, i); }
    ComboBoxCustom* getMacroSwitchType (int i) { return getType (Group::macroSwitch, i); }
    ComboBoxCustom* getMacroSwitchChannel (int i) { return getChannel (Group::macroSwitch, i); }
    ComboBoxCustom* getMacroSwitchNumber (int i) { return getNumber (Group::macroSwitch, i); }
    juce::Button* getMacroSwitchLearnButton (int i) { return getLearnButton (Group::macroSwitch, i); }
    juce::Button* getMacroSwitchClearButton (int i) { return getClearButton (Group::macroSwitch, i); }
    juce::Label* getMacroKnobName (int i) { return getName (Group::macroKnob, i); }
    ComboBoxCustom* getMacroKnobType (int i) { return getType (Group::macroKnob, i); }
    ComboBoxCustom* getMacroKnobChannel (int i) { return getChannel (Group::macroKnob, i); }
    ComboBoxCustom* getMacroKnobNumber (int i) { return getNumber (Group::macroKnob, i); }
    juce::Button* getMacroKnobLearnButton (int i) { return getLearnButton (Group::macroKnob, i); }
    juce::Button* getMacroKnobClearButton (int i) { return getClearButton (Group::macroKnob, i); }
    juce::Label* getOtherName (int i) { return getName (Group::other, i); }
    ComboBoxCustom* getOtherType (int i) { return getType (Group::other, i); }
    ComboBoxCustom* getOtherChannel (int i) { return getChannel (Group::other, i); }
    ComboBoxCustom* getOtherNumber (int i) { return getNumber (Group::other, i); }
    juce::Button* getOtherLearnButton (int i) { return getLearnButton (Group::other, i); }
    juce::Button* getOtherClearButton (int i) { return getClearButton (Group::other, i); }

    // The settings as the controls encode them. The total bank is the label's
    // digits read saturating and clamped to the bank range (an
    // empty or "0" text gives the lowest, 30 digits the highest).
    int getInputChannelValue() const;
    int getProgramChangeTypeValue() const;
    int getProgramPerBankValue() const;
    int getTotalBankValue() const;
    bool getAutoPresetChangeValue() const;
    // A row's type (0..3), channel (0 any, 1..16) and number (0..127, 128
    // unassigned).
    int getRowType (Group group, int row) const;
    int getRowChannel (Group group, int row) const;
    int getRowNumber (Group group, int row) const;

    // Shows the MIDI settings and every row's assignment, without
    // notification; values outside a box's items show nothing selected.
    void showMidiState (const MidiControl& midi);
    void showRowAssignment (Group group, int row, int type, int channel, int number);
    // Copies every control into the MIDI state through its setters: the
    // settings, then the rows in slot order.
    void storeInto (MidiControl& midi) const;

private:
    // The label of the bank count: its editor takes digits only.
    class DigitsLabel : public juce::Label
    {
    public:
        using juce::Label::Label;

    protected:
        juce::TextEditor* createEditorComponent() override;
    };

    struct Row;
    Row* rowAt (Group group, int row) const;
    void layOutRow (Row& row, int y);
    void paintRow (juce::Graphics& g, const Row& row) const;

    juce::Label midiInputChannelLabel;
    ComboBoxCustom midiInputChannel { {} };
    juce::Label midiProgramChangeTypeLabel;
    ComboBoxCustom midiProgramChangeType { {} };
    juce::Label midiProgramPerBankLabel;
    ComboBoxCustom midiProgramPerBank { {} };
    juce::Label midiTotalBankLabel;
    DigitsLabel midiTotalBank;
    juce::Label midiAutoPresetChangeLabel;
    ComboBoxCustom midiAutoPresetChange { {} };
    std::array<juce::Label, 16> headerLabels;
    std::array<std::unique_ptr<Row>, 8> liveSwitchRows;
    std::array<std::unique_ptr<Row>, 8> macroSwitchRows;
    std::array<std::unique_ptr<Row>, 2> macroKnobRows;
    std::array<std::unique_ptr<Row>, 4> otherRows;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidiEditorComponent)
};
