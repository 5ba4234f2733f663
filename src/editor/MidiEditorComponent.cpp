#include "editor/MidiEditorComponent.h"

#include "plugin/documents/SafeXml.h"
#include "plugin/midi/MidiControl.h"
#include "ui/widgets/TolvexColours.h"
#include "ui/widgets/TolvexFonts.h"

struct MidiEditorComponent::Row
{
    juce::Label name;
    ComboBoxCustom type { {} };
    ComboBoxCustom channel { {} };
    ComboBoxCustom number { {} };
    Tolvex2StateKickLearnButton learn { {} };
    Tolvex2StateKickDeleteButton clear { {} };
};

namespace
{
constexpr int rowHeight = 24;
constexpr float headerAlpha = 0.75f;
const juce::Colour rowStrip = TolvexColours::panel.withAlpha (0.75f);
const juce::Colour controlBox = TolvexColours::panel.withAlpha (0.8f);

// Offsets from the table's top of each group's header row and first row.
constexpr int headerOffset[] = { 0, 247, 494, 585 };
constexpr int firstRowOffset[] = { 26, 273, 520, 611 };
constexpr int rowPitch = 26;

const char* const headerTexts[] = { "LIVE SWITCH", "TYPE", "CH.", "NUM.", "TOGGLE SWITCH", "TYPE", "CH.", "NUM.",
                                    "EXPRESSION KNOB", "TYPE", "CH.", "NUM.", "OTHER", "TYPE", "CH.", "NUM." };

void styleLabel (juce::Label& label, const juce::String& text, float alpha = 1.0f)
{
    label.setText (text, juce::dontSendNotification);
    label.setFont (TolvexFonts::arial (11.0f));
    label.setJustificationType (juce::Justification::centred);
    label.setColour (juce::Label::textColourId, TolvexColours::accent.withAlpha (alpha));
}

void styleBox (ComboBoxCustom& box)
{
    auto font = TolvexFonts::arial (11.0f);
    box.setFont (font);
    box.setJustificationType (juce::Justification::centred);
    box.setColour (juce::ComboBox::textColourId, TolvexColours::accent);
    box.setColour (juce::ComboBox::backgroundColourId, juce::Colours::transparentBlack);
    box.setColour (juce::ComboBox::outlineColourId, juce::Colours::transparentBlack);
    box.setEditableText (false);
}

// Items "first".."last" with ids from firstId on.
void addNumbers (ComboBoxCustom& box, int first, int last, int firstId)
{
    for (int n = first; n <= last; ++n)
        box.getItems().addItem (juce::String (n), firstId + n - first);
}
} // namespace

juce::TextEditor* MidiEditorComponent::DigitsLabel::createEditorComponent()
{
    auto* textEditor = juce::Label::createEditorComponent();
    textEditor->setInputRestrictions (0, "0123456789");
    return textEditor;
}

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
    auto addSetting = [this] (juce::Label& label, const char* text, juce::Component& control)
    {
        styleLabel (label, text);
        addAndMakeVisible (label);
        addAndMakeVisible (control);
    };

    styleBox (midiInputChannel);
    midiInputChannel.getItems().addItem ("ALL", 17);
    addNumbers (midiInputChannel, 1, 16, 1);
    addSetting (midiInputChannelLabel, "MIDI INPUT CHANNEL", midiInputChannel);

    styleBox (midiProgramChangeType);
    midiProgramChangeType.getItems().addItem ("STANDARD (PC)", 1);
    midiProgramChangeType.getItems().addItem ("MODULO (Mod PC)", 2);
    midiProgramChangeType.setSelectedItemIndex (0, juce::dontSendNotification);
    addSetting (midiProgramChangeTypeLabel, "MIDI PC TYPE", midiProgramChangeType);

    styleBox (midiProgramPerBank);
    addNumbers (midiProgramPerBank, 1, 16, 1);
    addSetting (midiProgramPerBankLabel, "PROGRAM PER BANK", midiProgramPerBank);

    styleLabel (midiTotalBank, {});
    midiTotalBank.setEditable (false, true, false);
    addSetting (midiTotalBankLabel, "TOTAL BANK", midiTotalBank);

    styleBox (midiAutoPresetChange);
    midiAutoPresetChange.getItems().addItem ("NO", 1);
    midiAutoPresetChange.getItems().addItem ("YES", 2);
    addSetting (midiAutoPresetChangeLabel, "AUTO PRESET CHANGE", midiAutoPresetChange);

    for (size_t i = 0; i < headerLabels.size(); ++i)
    {
        styleLabel (headerLabels[i], headerTexts[i], headerAlpha);
        addAndMakeVisible (headerLabels[i]);
    }

    for (auto group : groups)
    {
        for (int i = 0; i < rowCount (group); ++i)
        {
            auto& rows = group == Group::liveSwitch    ? liveSwitchRows[(size_t) i]
                         : group == Group::macroSwitch ? macroSwitchRows[(size_t) i]
                         : group == Group::macroKnob   ? macroKnobRows[(size_t) i]
                                                       : otherRows[(size_t) i];
            rows = std::make_unique<Row>();
            auto& row = *rows;
            styleLabel (row.name, {});
            if (group != Group::other)
                row.name.setEditable (false, true, false);
            styleBox (row.type);
            row.type.getItems().addItem ("CC", 1);
            row.type.getItems().addItem ("Fxd CC", 2);
            row.type.getItems().addItem ("PC", 3);
            row.type.getItems().addItem ("Mod PC", 4);
            styleBox (row.channel);
            row.channel.setTextWhenNothingSelected ("--");
            addNumbers (row.channel, 1, 16, 1);
            styleBox (row.number);
            row.number.setTextWhenNothingSelected ("--");
            addNumbers (row.number, 0, 127, 1);
            row.learn.setTooltip ("Learn MIDI");
            row.clear.setTooltip ("Clear MIDI");
            for (juce::Component* c : { (juce::Component*) &row.name, (juce::Component*) &row.type,
                                        (juce::Component*) &row.channel, (juce::Component*) &row.number,
                                        (juce::Component*) &row.learn, (juce::Component*) &row.clear })
                addAndMakeVisible (c);
        }
    }
}

MidiEditorComponent::~MidiEditorComponent() = default;

MidiEditorComponent::Row* MidiEditorComponent::rowAt (Group group, int row) const
{
    if (row < 0 || row >= rowCount (group))
        return nullptr;
    switch (group)
    {
        case Group::liveSwitch: return liveSwitchRows[(size_t) row].get();
        case Group::macroSwitch: return macroSwitchRows[(size_t) row].get();
        case Group::macroKnob: return macroKnobRows[(size_t) row].get();
        case Group::other: return otherRows[(size_t) row].get();
    }
    return nullptr;
}

juce::Label* MidiEditorComponent::getName (Group group, int row)
{
    auto* r = rowAt (group, row);
    return r != nullptr ? &r->name : nullptr;
}

ComboBoxCustom* MidiEditorComponent::getType (Group group, int row)
{
    auto* r = rowAt (group, row);
    return r != nullptr ? &r->type : nullptr;
}

ComboBoxCustom* MidiEditorComponent::getChannel (Group group, int row)
{
    auto* r = rowAt (group, row);
    return r != nullptr ? &r->channel : nullptr;
}

ComboBoxCustom* MidiEditorComponent::getNumber (Group group, int row)
{
    auto* r = rowAt (group, row);
    return r != nullptr ? &r->number : nullptr;
}

juce::Button* MidiEditorComponent::getLearnButton (Group group, int row)
{
    auto* r = rowAt (group, row);
    return r != nullptr ? &r->learn : nullptr;
}

juce::Button* MidiEditorComponent::getClearButton (Group group, int row)
{
    auto* r = rowAt (group, row);
    return r != nullptr ? &r->clear : nullptr;
}

bool MidiEditorComponent::isModulo() const
{
    return midiProgramChangeType.getSelectedItemIndex() == 1;
}

void MidiEditorComponent::layOutRow (Row& row, int y)
{
    row.name.setBounds (2, y, 110, rowHeight);
    row.type.setBounds (112, y, 44, rowHeight);
    row.channel.setBounds (156, y, 30, rowHeight);
    row.number.setBounds (186, y, 30, rowHeight);
    row.learn.setBounds (223, (int) (y + 3.6), 16, 16);
    row.clear.setBounds (245, y + 6, 12, 12);
}

void MidiEditorComponent::resized()
{
    const int half = (int) ((getWidth() - 4) * 0.5);
    midiInputChannelLabel.setBounds (2, 2, half, rowHeight);
    midiInputChannel.setBounds (2 + half, 2, half, rowHeight);
    midiProgramChangeTypeLabel.setBounds (2, 28, half, rowHeight);
    midiProgramChangeType.setBounds (2 + half, 28, half, rowHeight);

    const bool modulo = isModulo();
    const std::pair<juce::Label*, juce::Component*> bankRows[] = { { &midiProgramPerBankLabel, &midiProgramPerBank },
                                                                   { &midiTotalBankLabel, &midiTotalBank },
                                                                   { &midiAutoPresetChangeLabel, &midiAutoPresetChange } };
    int y = 54;
    for (auto [label, control] : bankRows)
    {
        if (modulo)
        {
            label->setBounds (2, y, half, rowHeight);
            control->setBounds (2 + half, y, half, rowHeight);
        }
        label->setVisible (modulo);
        control->setVisible (modulo);
        y += 26;
    }
    const int b = modulo ? 145 : 67;

    for (size_t g = 0; g < groups.size(); ++g)
    {
        const int headerY = b + headerOffset[g];
        auto* header = &headerLabels[g * 4];
        header[0].setBounds (2, headerY, 110, rowHeight);
        header[1].setBounds (112, headerY, 44, rowHeight);
        header[2].setBounds (156, headerY, 30, rowHeight);
        header[3].setBounds (183, headerY, 36, rowHeight);
        for (int i = 0; i < rowCount (groups[g]); ++i)
            layOutRow (*rowAt (groups[g], i), b + firstRowOffset[g] + rowPitch * i);
    }
}

void MidiEditorComponent::paintRow (juce::Graphics& g, const Row& row) const
{
    g.setColour (rowStrip);
    g.fillRect (2, row.type.getY(), getWidth() - 4, rowHeight);
    g.setColour (controlBox);
    g.fillRect (row.type.getBounds());
    g.fillRect (row.number.getBounds());
}

void MidiEditorComponent::paint (juce::Graphics& g)
{
    g.fillAll (TolvexColours::field);
    const juce::Component* settings[] = { &midiInputChannel, &midiProgramChangeType, &midiProgramPerBank,
                                          &midiTotalBank, &midiAutoPresetChange };
    for (auto* control : settings)
    {
        if (! control->isVisible())
            continue;
        g.setColour (rowStrip);
        g.fillRect (2, control->getY(), getWidth() - 4, rowHeight);
        g.setColour (controlBox);
        g.fillRect (control->getBounds());
    }
    for (auto group : groups)
        for (int i = 0; i < rowCount (group); ++i)
            paintRow (g, *rowAt (group, i));
}

void MidiEditorComponent::disableComponentExceptName (bool disable)
{
    const bool enable = ! disable;
    midiInputChannel.setEnabled (enable);
    // Preset steps by MIDI are the program changes' job while modulo program
    // changes select presets.
    const bool presetStepsTaken = isModulo() && midiAutoPresetChange.getSelectedItemIndex() == 1;
    for (auto group : groups)
    {
        for (int i = 0; i < rowCount (group); ++i)
        {
            const bool presetStep = group == Group::other && i < 2;
            const bool on = enable && ! (presetStep && presetStepsTaken);
            auto& row = *rowAt (group, i);
            for (juce::Component* c : { (juce::Component*) &row.type, (juce::Component*) &row.channel,
                                        (juce::Component*) &row.number, (juce::Component*) &row.learn,
                                        (juce::Component*) &row.clear })
                c->setEnabled (on);
        }
    }
}

int MidiEditorComponent::getInputChannelValue() const
{
    return juce::jmax (0, midiInputChannel.getSelectedItemIndex());
}

int MidiEditorComponent::getProgramChangeTypeValue() const
{
    return juce::jmax (0, midiProgramChangeType.getSelectedItemIndex());
}

int MidiEditorComponent::getProgramPerBankValue() const
{
    return juce::jmax (0, midiProgramPerBank.getSelectedItemIndex()) + 1;
}

int MidiEditorComponent::getTotalBankValue() const
{
    return SafeXml::readInt (midiTotalBank.getText(), MidiMapping::minTotalBank, MidiMapping::maxTotalBank);
}

bool MidiEditorComponent::getAutoPresetChangeValue() const
{
    return midiAutoPresetChange.getSelectedItemIndex() == 1;
}

int MidiEditorComponent::getRowType (Group group, int row) const
{
    auto* r = rowAt (group, row);
    return r != nullptr ? juce::jmax (0, r->type.getSelectedItemIndex()) : 0;
}

int MidiEditorComponent::getRowChannel (Group group, int row) const
{
    // The ids are the channels; "--" (nothing selected) is any channel.
    auto* r = rowAt (group, row);
    return r != nullptr ? r->channel.getSelectedId() : 0;
}

int MidiEditorComponent::getRowNumber (Group group, int row) const
{
    // The id is the number plus one; "--" is unassigned.
    auto* r = rowAt (group, row);
    const int id = r != nullptr ? r->number.getSelectedId() : 0;
    return id > 0 ? id - 1 : MidiAssignment::unassigned;
}

void MidiEditorComponent::showRowAssignment (Group group, int row, int type, int channel, int number)
{
    auto* r = rowAt (group, row);
    if (r == nullptr)
        return;
    r->type.setSelectedItemIndex (type, juce::dontSendNotification);
    r->channel.setSelectedId (channel >= 1 && channel <= 16 ? channel : 0, juce::dontSendNotification);
    r->number.setSelectedItemIndex (number >= 0 && number < MidiAssignment::unassigned ? number : -1,
                                    juce::dontSendNotification);
}

void MidiEditorComponent::showMidiState (const MidiControl& midi)
{
    const auto& settings = midi.getMapping();
    midiInputChannel.setSelectedItemIndex (settings.getMidiInputChannel(), juce::dontSendNotification);
    midiProgramChangeType.setSelectedItemIndex (settings.getProgramChangeType(), juce::dontSendNotification);
    midiProgramPerBank.setSelectedItemIndex (settings.getProgramPerBank() - 1, juce::dontSendNotification);
    midiTotalBank.setText (juce::String (settings.getTotalBank()), juce::dontSendNotification);
    midiAutoPresetChange.setSelectedItemIndex (settings.getAutoPresetChange() ? 1 : 0, juce::dontSendNotification);
    for (auto group : groups)
    {
        for (int i = 0; i < rowCount (group); ++i)
        {
            const int slot = slotOf (group, i);
            showRowAssignment (group, i, midi.getMidiType (slot), midi.getMidiChannel (slot), midi.getMidiNumber (slot));
        }
    }
}

void MidiEditorComponent::storeInto (MidiControl& midi) const
{
    auto& settings = midi.getMapping();
    settings.setMidiInputChannel (getInputChannelValue());
    settings.setProgramChangeType (getProgramChangeTypeValue());
    settings.setProgramPerBank (getProgramPerBankValue());
    settings.setTotalBank (getTotalBankValue());
    settings.setAutoPresetChange (getAutoPresetChangeValue());
    for (auto group : groups)
    {
        for (int i = 0; i < rowCount (group); ++i)
        {
            const int slot = slotOf (group, i);
            midi.setMidiType (slot, getRowType (group, i));
            midi.setMidiChannel (slot, getRowChannel (group, i));
            midi.setMidiNumber (slot, getRowNumber (group, i));
        }
    }
}
