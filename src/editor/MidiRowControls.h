#pragma once

#include "ui/widgets/ComboBoxCustom.h"
#include "ui/widgets/KickButtons.h"

// The controls of one row of the MIDI editor, for one MIDI target of the live
// panel: its name, the message type, channel and number it answers to, and
// its learn and clear buttons. They are children of the table, which names
// and listens to them; the row lays them out, paints under them, enables
// them and moves an assignment between them and the MIDI state's encoding.
class MidiRowControls
{
public:
    // Adds the controls to the table; a renamable row's name edits on double
    // click.
    MidiRowControls (juce::Component& table, bool renamable);

    juce::Label name;
    ComboBoxCustom type { {} };
    ComboBoxCustom channel { {} };
    ComboBoxCustom number { {} };
    Tolvex2StateKickLearnButton learn { {} };
    Tolvex2StateKickDeleteButton clear { {} };

    void layOut (int y);
    // The row's strip across the table, boxes under the type and the number.
    void paint (juce::Graphics& g, int tableWidth) const;
    // Every control but the name.
    void setAssignmentEnabled (bool enabled);

    // Shows an assignment without notification; values outside a box's items
    // show nothing selected.
    void showAssignment (int midiType, int midiChannel, int midiNumber);
    // Type 0..3, channel 0 (any) or 1..16, number 0..127 or 128 (unassigned).
    int getTypeValue() const;
    int getChannelValue() const;
    int getNumberValue() const;

    JUCE_DECLARE_NON_COPYABLE (MidiRowControls)
};
