#pragma once

#include "ui/widgets/ComboBoxCustom.h"

class MidiMapping;

// The controls of the global MIDI settings at the top of the MIDI editor,
// each beside its caption: the input channel and the program-change
// settings (type, programs per bank, bank count, automatic preset change).
// They are children of the table, which listens to them; the three bank
// rows show only while program changes are modulo.
class MidiSettingsControls
{
public:
    // Adds the captions and controls to the table.
    explicit MidiSettingsControls (juce::Component& table);

    ComboBoxCustom* getMidiInputChannel() { return &midiInputChannel; }
    ComboBoxCustom* getMidiProgramChangeType() { return &midiProgramChangeType; }
    ComboBoxCustom* getMidiProgramPerBank() { return &midiProgramPerBank; }
    juce::Label* getMidiTotalBank() { return &midiTotalBank; }
    ComboBoxCustom* getMidiAutoPresetChange() { return &midiAutoPresetChange; }

    // Whether the program-change type box shows modulo.
    bool isModulo() const;

    // One row each from the table's top, captions on the left half; the bank
    // rows are hidden outside modulo.
    void layOut (int tableWidth);
    // The visible rows' strips, a box under each control.
    void paint (juce::Graphics& g, int tableWidth) const;

    // The settings as the controls encode them. The total bank is the label's
    // digits read saturating and clamped to the bank range (an empty or "0"
    // text gives the lowest, 30 digits the highest).
    int getInputChannelValue() const;
    int getProgramChangeTypeValue() const;
    int getProgramPerBankValue() const;
    int getTotalBankValue() const;
    bool getAutoPresetChangeValue() const;

    // Shows the settings without notification.
    void show (const MidiMapping& settings);
    // Copies every setting into the mapping through its setters.
    void storeInto (MidiMapping& settings) const;

private:
    // The label of the bank count: its editor takes digits only.
    class DigitsLabel : public juce::Label
    {
    public:
        using juce::Label::Label;

    protected:
        juce::TextEditor* createEditorComponent() override;
    };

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

    JUCE_DECLARE_NON_COPYABLE (MidiSettingsControls)
};
