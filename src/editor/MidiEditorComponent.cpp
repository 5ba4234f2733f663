/*
 * Lays out and paints the MIDI editor's table and carries assignments between its rows and
 * MidiControl. The rows lie in one array, group after group in the order of groups, and getRow
 * finds them by adding up rowCount, while slotOf gives the MidiControl slot a row stands for.
 * showMidiState and storeInto are the two directions of the transfer. Row counts, slot numbers and
 * the pixel offsets depend on each other and have to be changed together.
 */
#include "editor/MidiEditorComponent.h"

#include "editor/MidiTableLook.h"
#include "plugin/midi/MidiControl.h"
#include "ui/widgets/TolvexColours.h"

namespace
{
constexpr float headerAlpha = 0.75f;

// Offsets from the table's top of each group's header row and first row.
constexpr int headerOffset[] = { 0, 247, 494, 585 };
// A group's first row lies 26 below its header, and the next header follows 13 below its last row:
// 26 + 8 * 26 + 13 = 247. Another row count moves all later offsets.
constexpr int firstRowOffset[] = { 26, 273, 520, 611 };
constexpr int rowPitch = 26;

// Four texts for each group, in the order of groups; resized relies on this when it takes the
// labels from g * 4 on.
const char* const headerTexts[] = { "LIVE SWITCH", "TYPE", "CH.", "NUM.", "TOGGLE SWITCH", "TYPE", "CH.", "NUM.",
                                    "EXPRESSION KNOB", "TYPE", "CH.", "NUM.", "OTHER", "TYPE", "CH.", "NUM." };
} // namespace

int MidiEditorComponent::rowCount (Group group)
{
    switch (group)
    {
        case Group::liveSwitch:
        case Group::macroSwitch: return 8;
        case Group::macroKnob: return 2;
        case Group::other: return 4;
    }
    return 0;
}

// Slots 18 to 27 have no row here. Row 2 of the other group is slot 30.
int MidiEditorComponent::slotOf (Group group, int row)
{
    switch (group)
    {
        case Group::liveSwitch: return row;
        case Group::macroSwitch: return 8 + row;
        case Group::macroKnob: return 16 + row;
        case Group::other: return 28 + row;
    }
    return -1;
}

MidiEditorComponent::MidiEditorComponent (const juce::String& name) : juce::Component (name)
{
    for (size_t i = 0; i < headerLabels.size(); ++i)
    {
        MidiTableLook::styleLabel (headerLabels[i], headerTexts[i], headerAlpha);
        addAndMakeVisible (headerLabels[i]);
    }

    size_t next = 0;
    for (auto group : groups)
        for (int i = 0; i < rowCount (group); ++i)
            rows[next++] = std::make_unique<MidiRowControls> (*this, group != Group::other);
}

MidiEditorComponent::~MidiEditorComponent() = default;

MidiRowControls* MidiEditorComponent::getRow (Group group, int row) const
{
    if (row < 0 || row >= rowCount (group))
        return nullptr;
    // Skips the rows of the groups before this one: row 1 of macroKnob is 1 + 8 + 8 = 17.
    size_t index = (size_t) row;
    for (auto g : groups)
    {
        if (g == group)
            break;
        index += (size_t) rowCount (g);
    }
    return rows[index].get();
}

void MidiEditorComponent::resized()
{
    settings.layOut (getWidth());
    // The table starts 78 lower, three row pitches, in modulo mode. The mode is read during
    // layout, so a change of it moves the table only at the next resized.
    const int b = settings.isModulo() ? 145 : 67;

    for (size_t g = 0; g < groups.size(); ++g)
    {
        const int headerY = b + headerOffset[g];
        auto* header = &headerLabels[g * 4];
        header[0].setBounds (2, headerY, 110, MidiTableLook::rowHeight);
        header[1].setBounds (112, headerY, 44, MidiTableLook::rowHeight);
        header[2].setBounds (156, headerY, 30, MidiTableLook::rowHeight);
        header[3].setBounds (183, headerY, 36, MidiTableLook::rowHeight);
        for (int i = 0; i < rowCount (groups[g]); ++i)
            getRow (groups[g], i)->layOut (b + firstRowOffset[g] + rowPitch * i);
    }
}

void MidiEditorComponent::paint (juce::Graphics& g)
{
    g.fillAll (TolvexColours::field);
    settings.paint (g, getWidth());
    for (const auto& row : rows)
        row->paint (g, getWidth());
}

void MidiEditorComponent::disableComponentExceptName (bool disable)
{
    const bool enable = ! disable;
    settings.getMidiInputChannel()->setEnabled (enable);
    // Preset steps by MIDI are the program changes' job while modulo program
    // changes select presets.
    const bool presetStepsTaken = settings.isModulo() && settings.getAutoPresetChangeValue();
    for (auto group : groups)
    {
        for (int i = 0; i < rowCount (group); ++i)
        {
            // These are slots 28 and 29. With disable false, they stay disabled while modulo mode
            // and the auto preset change are both on, and slots 30 and 31 are enabled.
            const bool presetStep = group == Group::other && i < 2;
            getRow (group, i)->setAssignmentEnabled (enable && ! (presetStep && presetStepsTaken));
        }
    }
}

void MidiEditorComponent::showMidiState (const MidiControl& midi)
{
    settings.show (midi.getMapping());
    for (auto group : groups)
    {
        for (int i = 0; i < rowCount (group); ++i)
        {
            const int slot = slotOf (group, i);
            getRow (group, i)->showAssignment (midi.getMidiType (slot), midi.getMidiChannel (slot), midi.getMidiNumber (slot));
        }
    }
}

// Writes each row, changed or not; slots without a row are not touched by the loop.
void MidiEditorComponent::storeInto (MidiControl& midi) const
{
    settings.storeInto (midi.getMapping());
    for (auto group : groups)
    {
        for (int i = 0; i < rowCount (group); ++i)
        {
            const int slot = slotOf (group, i);
            const auto& row = *getRow (group, i);
            midi.setMidiType (slot, row.getTypeValue());
            midi.setMidiChannel (slot, row.getChannelValue());
            midi.setMidiNumber (slot, row.getNumberValue());
        }
    }
}
