/*
 * Builds one table row and translates between what its boxes show and the integers the MIDI state
 * uses. The constructor fixes the items and their ids, and `showAssignment()` and the three
 * getters depend on that numbering. The type travels as an item index, while channel and number
 * travel through ids. `layOut()` must run before `paint()`, which takes its rectangles from the
 * controls' current bounds.
 */
#include "editor/MidiRowControls.h"

#include "editor/MidiTableLook.h"
#include "plugin/midi/MidiMapping.h"

MidiRowControls::MidiRowControls (juce::Component& table, bool renamable)
{
    MidiTableLook::styleLabel (name, {});
    if (renamable)
        name.setEditable (false, true, false);
    MidiTableLook::styleBox (type);
    // The order of the four items is the encoding: the type is read back by index, so "PC" with id
    // 3 is type 2.
    type.getItems().addItem ("CC", 1);
    type.getItems().addItem ("Fxd CC", 2);
    type.getItems().addItem ("PC", 3);
    type.getItems().addItem ("Mod PC", 4);
    MidiTableLook::styleBox (channel);
    channel.setTextWhenNothingSelected ("--");
    MidiTableLook::addNumbers (channel, 1, 16, 1);
    MidiTableLook::styleBox (number);
    number.setTextWhenNothingSelected ("--");
    // Ids start at 1 because a selected id of 0 means that nothing is selected.
    MidiTableLook::addNumbers (number, 0, 127, 1);
    learn.setTooltip ("Learn MIDI");
    clear.setTooltip ("Clear MIDI");
    for (juce::Component* c : { (juce::Component*) &name, (juce::Component*) &type, (juce::Component*) &channel,
                                (juce::Component*) &number, (juce::Component*) &learn, (juce::Component*) &clear })
        table.addAndMakeVisible (c);
}

void MidiRowControls::layOut (int y)
{
    name.setBounds (2, y, 110, MidiTableLook::rowHeight);
    type.setBounds (112, y, 44, MidiTableLook::rowHeight);
    channel.setBounds (156, y, 30, MidiTableLook::rowHeight);
    number.setBounds (186, y, 30, MidiTableLook::rowHeight);
    // The cast drops the fraction: for y = 54 the button's top is 57.
    learn.setBounds (223, (int) (y + 3.6), 16, 16);
    clear.setBounds (245, y + 6, 12, 12);
}

void MidiRowControls::paint (juce::Graphics& g, int tableWidth) const
{
    MidiTableLook::paintStrip (g, type.getY(), tableWidth);
    MidiTableLook::paintBox (g, type.getBounds());
    MidiTableLook::paintBox (g, number.getBounds());
}

void MidiRowControls::setAssignmentEnabled (bool enabled)
{
    for (juce::Component* c : { (juce::Component*) &type, (juce::Component*) &channel, (juce::Component*) &number,
                                (juce::Component*) &learn, (juce::Component*) &clear })
        c->setEnabled (enabled);
}

void MidiRowControls::showAssignment (int midiType, int midiChannel, int midiNumber)
{
    type.setSelectedItemIndex (midiType, juce::dontSendNotification);
    // Any channel outside 1..16 becomes id 0, which clears the box so that it shows "--".
    channel.setSelectedId (midiChannel >= 1 && midiChannel <= 16 ? midiChannel : 0, juce::dontSendNotification);
    number.setSelectedItemIndex (midiNumber >= 0 && midiNumber < MidiAssignment::unassigned ? midiNumber : -1,
                                 juce::dontSendNotification);
}

int MidiRowControls::getTypeValue() const
{
    // An empty type box has index -1 and is read as type 0.
    return juce::jmax (0, type.getSelectedItemIndex());
}

int MidiRowControls::getChannelValue() const
{
    // The ids are the channels; "--" (nothing selected) is any channel.
    return channel.getSelectedId();
}

int MidiRowControls::getNumberValue() const
{
    // The id is the number plus one; "--" is unassigned.
    const int id = number.getSelectedId();
    // Number 64 sits under id 65 and comes back as 64.
    return id > 0 ? id - 1 : MidiAssignment::unassigned;
}
