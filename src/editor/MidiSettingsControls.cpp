/*
 * Creates the global MIDI setting controls inside the table and converts between their selections
 * and the values of `MidiMapping`. `show()` fills the controls from the mapping, and `storeInto()`
 * writes them back through the getters, which supply a valid value when a box is empty. The
 * program-change type also steers the layout: `layOut()` shows or hides the bank rows by
 * `isModulo()`, and `paint()` follows that visibility. After a change of type, `layOut()`
 * therefore has to run before the next paint.
 */
#include "editor/MidiSettingsControls.h"

#include "editor/MidiTableLook.h"
#include "plugin/documents/SafeXml.h"
#include "plugin/midi/MidiMapping.h"

juce::TextEditor* MidiSettingsControls::DigitsLabel::createEditorComponent()
{
    auto* textEditor = juce::Label::createEditorComponent();
    // The 0 sets no limit on length, so very long digit strings can be entered;
    // `getTotalBankValue()` brings them into range.
    textEditor->setInputRestrictions (0, "0123456789");
    return textEditor;
}

MidiSettingsControls::MidiSettingsControls (juce::Component& table)
{
    auto addSetting = [&table] (juce::Label& label, const char* text, juce::Component& control)
    {
        MidiTableLook::styleLabel (label, text);
        table.addAndMakeVisible (label);
        table.addAndMakeVisible (control);
    };

    MidiTableLook::styleBox (midiInputChannel);
    // "ALL" is added first, so it has index 0 although its id is 17, and channels 1..16 land on
    // indexes 1..16. The setting is read by index, so this order must stay.
    midiInputChannel.getItems().addItem ("ALL", 17);
    MidiTableLook::addNumbers (midiInputChannel, 1, 16, 1);
    addSetting (midiInputChannelLabel, "MIDI INPUT CHANNEL", midiInputChannel);

    MidiTableLook::styleBox (midiProgramChangeType);
    midiProgramChangeType.getItems().addItem ("STANDARD (PC)", 1);
    midiProgramChangeType.getItems().addItem ("MODULO (Mod PC)", 2);
    // Starting on standard keeps the bank rows hidden until a mapping is shown or the user picks
    // modulo.
    midiProgramChangeType.setSelectedItemIndex (0, juce::dontSendNotification);
    addSetting (midiProgramChangeTypeLabel, "MIDI PC TYPE", midiProgramChangeType);

    MidiTableLook::styleBox (midiProgramPerBank);
    MidiTableLook::addNumbers (midiProgramPerBank, 1, 16, 1);
    addSetting (midiProgramPerBankLabel, "PROGRAM PER BANK", midiProgramPerBank);

    MidiTableLook::styleLabel (midiTotalBank, {});
    // Editing starts on a double click, and the last `false` keeps the typed text when the editor
    // loses focus.
    midiTotalBank.setEditable (false, true, false);
    addSetting (midiTotalBankLabel, "TOTAL BANK", midiTotalBank);

    MidiTableLook::styleBox (midiAutoPresetChange);
    midiAutoPresetChange.getItems().addItem ("NO", 1);
    midiAutoPresetChange.getItems().addItem ("YES", 2);
    addSetting (midiAutoPresetChangeLabel, "AUTO PRESET CHANGE", midiAutoPresetChange);
}

bool MidiSettingsControls::isModulo() const
{
    return midiProgramChangeType.getSelectedItemIndex() == 1;
}

void MidiSettingsControls::layOut (int tableWidth)
{
    // Two pixels stay free at each side: a table 262 wide gives halves of 129, with the controls
    // starting at 131.
    const int half = (int) ((tableWidth - 4) * 0.5);
    midiInputChannelLabel.setBounds (2, 2, half, MidiTableLook::rowHeight);
    midiInputChannel.setBounds (2 + half, 2, half, MidiTableLook::rowHeight);
    midiProgramChangeTypeLabel.setBounds (2, 28, half, MidiTableLook::rowHeight);
    midiProgramChangeType.setBounds (2 + half, 28, half, MidiTableLook::rowHeight);

    const bool modulo = isModulo();
    const std::pair<juce::Label*, juce::Component*> bankRows[] = { { &midiProgramPerBankLabel, &midiProgramPerBank },
                                                                   { &midiTotalBankLabel, &midiTotalBank },
                                                                   { &midiAutoPresetChangeLabel, &midiAutoPresetChange } };
    int y = 54;
    for (auto [label, control] : bankRows)
    {
        // Outside modulo the rows keep their old bounds and are only hidden. In modulo they sit at
        // 54, 80 and 106.
        if (modulo)
        {
            label->setBounds (2, y, half, MidiTableLook::rowHeight);
            control->setBounds (2 + half, y, half, MidiTableLook::rowHeight);
        }
        label->setVisible (modulo);
        control->setVisible (modulo);
        y += 26;
    }
}

void MidiSettingsControls::paint (juce::Graphics& g, int tableWidth) const
{
    const juce::Component* controls[] = { &midiInputChannel, &midiProgramChangeType, &midiProgramPerBank,
                                          &midiTotalBank, &midiAutoPresetChange };
    for (auto* control : controls)
    {
        // A hidden row must be skipped, because its bounds may be stale or never set.
        if (! control->isVisible())
            continue;
        MidiTableLook::paintStrip (g, control->getY(), tableWidth);
        MidiTableLook::paintBox (g, control->getBounds());
    }
}

int MidiSettingsControls::getInputChannelValue() const
{
    // An empty box has index -1 and is read as 0, the "ALL" item.
    return juce::jmax (0, midiInputChannel.getSelectedItemIndex());
}

int MidiSettingsControls::getProgramChangeTypeValue() const
{
    return juce::jmax (0, midiProgramChangeType.getSelectedItemIndex());
}

int MidiSettingsControls::getProgramPerBankValue() const
{
    // The box counts from 1 while its index counts from 0: index 3 means 4 programs, and an empty
    // box gives 1.
    return juce::jmax (0, midiProgramPerBank.getSelectedItemIndex()) + 1;
}

int MidiSettingsControls::getTotalBankValue() const
{
    // The limits apply to the returned value only; the label goes on showing what was typed until
    // `show()` runs.
    return SafeXml::readInt (midiTotalBank.getText(), MidiMapping::minTotalBank, MidiMapping::maxTotalBank);
}

bool MidiSettingsControls::getAutoPresetChangeValue() const
{
    return midiAutoPresetChange.getSelectedItemIndex() == 1;
}

void MidiSettingsControls::show (const MidiMapping& settings)
{
    // Nothing here notifies, so the window that listens to these controls does not take a refresh
    // for an edit by the user.
    midiInputChannel.setSelectedItemIndex (settings.getMidiInputChannel(), juce::dontSendNotification);
    midiProgramChangeType.setSelectedItemIndex (settings.getProgramChangeType(), juce::dontSendNotification);
    // Undoes the plus one of `getProgramPerBankValue()`: 4 programs select index 3.
    midiProgramPerBank.setSelectedItemIndex (settings.getProgramPerBank() - 1, juce::dontSendNotification);
    midiTotalBank.setText (juce::String (settings.getTotalBank()), juce::dontSendNotification);
    midiAutoPresetChange.setSelectedItemIndex (settings.getAutoPresetChange() ? 1 : 0, juce::dontSendNotification);
}

void MidiSettingsControls::storeInto (MidiMapping& settings) const
{
    // With nothing selected in the boxes this stores channel 0, type 0, 1 program per bank and no
    // automatic change, so no index of -1 reaches the mapping.
    settings.setMidiInputChannel (getInputChannelValue());
    settings.setProgramChangeType (getProgramChangeTypeValue());
    settings.setProgramPerBank (getProgramPerBankValue());
    settings.setTotalBank (getTotalBankValue());
    settings.setAutoPresetChange (getAutoPresetChangeValue());
}
