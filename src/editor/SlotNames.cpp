/*
 * Moves slot names between the text parameters and the widgets that show them. Copy, swap, store
 * and rename write the parameters first, then a show method reads them back, so the panel and the
 * MIDI editor agree. A label edit finds its parameter through slotOf. Labels are set without
 * notification, so a refresh does not come back as another rename.
 */
#include "editor/SlotNames.h"

#include "plugin/floor/TextParameterModel.h"
#include "plugin/midi/MidiControl.h"
#include "ui/floor/FloorComponent.h"

namespace
{
using Group = MidiEditorComponent::Group;

bool isScene (int i)
{
    return i >= 0 && i < LiveSwitchComponent::numCells;
}

void showRow (MidiEditorComponent& editor, const MidiControl& midi, Group group, int row)
{
    const int slot = MidiEditorComponent::slotOf (group, row);
    editor.getRow (group, row)->showAssignment (midi.getMidiType (slot), midi.getMidiChannel (slot), midi.getMidiNumber (slot));
}
} // namespace

SlotNames::SlotNames (TextParameterModel& t, const MidiControl& m, LiveSwitchComponent& p, FloorComponent& f)
    : texts (t), midi (m), panel (p), floor (f)
{
    // Gives the list its full length of empty names before showMacroSlots first fills it.
    for (int i = 0; i < numMacroNames; ++i)
        macroNames.add ({});
}

void SlotNames::copy (int source, int destination)
{
    if (isScene (source) && isScene (destination))
        texts.setTextParameter (destination, texts.getTextParameter (source));
    showSceneSlots();
}

void SlotNames::swap (int a, int b)
{
    if (isScene (a) && isScene (b))
    {
        // Kept as a copy, since the next line overwrites parameter a.
        const auto nameA = texts.getTextParameter (a);
        texts.setTextParameter (a, texts.getTextParameter (b));
        texts.setTextParameter (b, nameA);
    }
    showSceneSlots();
}

void SlotNames::store (int index)
{
    if (isScene (index))
        texts.setTextParameter (index, texts.getTextParameter (index));
    showSceneSlots();
}

void SlotNames::showSceneSlots()
{
    auto* editor = panel.getMidiEditor();
    // The names are gathered before the loop because each scene receives the whole list, not just
    // its own name.
    juce::StringArray names;
    for (int i = 0; i < LiveSwitchComponent::numCells; ++i)
        names.add (texts.getTextParameter (i));
    for (int i = 0; i < LiveSwitchComponent::numCells; ++i)
    {
        auto* scene = panel.getLiveSwitch (i);
        scene->getLabel()->setText (names[i], juce::dontSendNotification);
        scene->setName (MidiMapping::getMidiParameterName (i));
        scene->setIndex (i);
        scene->setIndexNames (names);
        editor->getRow (Group::liveSwitch, i)->name.setText (names[i], juce::dontSendNotification);
        showRow (*editor, midi, Group::liveSwitch, i);
    }
}

void SlotNames::showMacroSlots()
{
    auto* editor = panel.getMidiEditor();
    // Parameter 8 + i lands at entry i, so the list covers parameters 8 to 27: entry 0 is the
    // first toggle, entry 8 the first knob.
    for (int i = 0; i < numMacroNames; ++i)
        macroNames.set (i, texts.getTextParameter (8 + i));
    for (int i = 0; i < LiveSwitchComponent::numCells; ++i)
    {
        panel.getToggleSwitch (i)->getLabel()->setText (macroNames[i], juce::dontSendNotification);
        editor->getRow (Group::macroSwitch, i)->name.setText (macroNames[i], juce::dontSendNotification);
        showRow (*editor, midi, Group::macroSwitch, i);
    }
    // Two knobs have widgets here; the later names go only into the list. Knob k = 1 shows entry
    // 9, read from parameter 17.
    for (int k = 0; k < 2; ++k)
    {
        panel.getExpLabel (k)->setText (macroNames[8 + k], juce::dontSendNotification);
        editor->getRow (Group::macroKnob, k)->name.setText (macroNames[8 + k], juce::dontSendNotification);
        showRow (*editor, midi, Group::macroKnob, k);
    }
    if (auto* view = floor.getFloorView())
        view->setMacroParameterNames (&macroNames);
}

void SlotNames::showOtherSlots()
{
    for (int j = 0; j < MidiEditorComponent::rowCount (Group::other); ++j)
        showRow (*panel.getMidiEditor(), midi, Group::other, j);
}

// Compares label addresses, not texts, so duplicate names cannot be confused. The second toggle's
// label, on the panel or in its row, gives 8 + 1 = 9.
int SlotNames::slotOf (juce::Label* label)
{
    auto* editor = panel.getMidiEditor();
    for (int i = 0; i < LiveSwitchComponent::numCells; ++i)
    {
        if (label == panel.getLiveSwitch (i)->getLabel() || label == &editor->getRow (Group::liveSwitch, i)->name)
            return i;
        if (label == panel.getToggleSwitch (i)->getLabel() || label == &editor->getRow (Group::macroSwitch, i)->name)
            return 8 + i;
    }
    for (int k = 0; k < 2; ++k)
        if (label == panel.getExpLabel (k) || label == &editor->getRow (Group::macroKnob, k)->name)
            return 16 + k;
    return -1;
}

juce::String SlotNames::rename (juce::Label* label, bool liveEditOn)
{
    const int index = slotOf (label);
    if (index < 0)
        return {};

    // Read before the write, because the history message needs the previous name.
    const auto old = texts.getTextParameter (index);
    texts.setTextParameter (index, label->getText());
    if (index < 8)
        showSceneSlots();
    else
        showMacroSlots();
    const auto now = label->getText();
    const bool isToggle = index >= 8 && index < 16;
    // A toggle's change is reported in either mode, a scene's or knob's only outside live edit:
    // index 9 passes, index 3 returns empty while liveEditOn is true.
    if (old == now || ! (isToggle || ! liveEditOn))
        return {};
    return "TolvexMacroName paramChanged paramName:" + label->getName() + " oldValue:" + old + " curValue:" + now;
}
