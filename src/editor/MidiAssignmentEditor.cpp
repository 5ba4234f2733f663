/*
 * Turns messages and box changes from the live panel into changes of the MIDI assignments, each
 * recorded with the properties before and after. Learn and clear requests arrive in receive and
 * act on MidiControl directly. An edited box takes a longer way: boxChanged or totalBankChanged
 * compares it with the stored value and, if it differs, posts a commit message, and when receive
 * gets that message commitEditor stores the whole MIDI editor at once. In the other direction,
 * showSettings fills the controls from MidiControl.
 */
#include "editor/MidiAssignmentEditor.h"

#include "editor/EditorHistory.h"
#include "plugin/controller/ActionMessageParts.h"
#include "plugin/controller/ActionRoutes.h"
#include "editor/SlotNames.h"
#include "plugin/documents/PresetSession.h"
#include "plugin/midi/MidiControl.h"

namespace
{
using Group = MidiEditorComponent::Group;

// Posted by requestCommit and recognised again in receive through the committed route, so the
// leading words of the two must stay the same.
constexpr const char* midiCommit = "TolvexMacroMidi paramChanged ";

enum class RowRequest
{
    learn,
    clear,
    clearAll
};

// Each sender's requests reach the slots of its own range only.
struct RowRoute
{
    MessageRoute route;
    RowRequest request;
    int first, last;
};

// The ranges are inclusive slot numbers. The knob range goes up to 23, although the MIDI editor
// has rows for slots 16 and 17 only. The other buttons have no allMidiClear route, so receive
// returns false for that message from them.
const RowRoute rowRoutes[] = {
    { { "Tolvex2StateLiveButton midiLearn" }, RowRequest::learn, 0, 7 },
    { { "Tolvex2StateLiveButton midiClear" }, RowRequest::clear, 0, 7 },
    { { "Tolvex2StateLiveButton allMidiClear" }, RowRequest::clearAll, 0, 7 },
    { { "Tolvex2StateMacroToggleButton midiLearn" }, RowRequest::learn, 8, 15 },
    { { "Tolvex2StateMacroToggleButton midiClear" }, RowRequest::clear, 8, 15 },
    { { "Tolvex2StateMacroToggleButton allMidiClear" }, RowRequest::clearAll, 8, 15 },
    { { "TolvexMacroParameterKnob midiLearn" }, RowRequest::learn, 16, 23 },
    { { "TolvexMacroParameterKnob midiClear" }, RowRequest::clear, 16, 23 },
    { { "TolvexMacroParameterKnob allMidiClear" }, RowRequest::clearAll, 16, 23 },
    { { "Tolvex2StateOtherMidiButton midiLearn" }, RowRequest::learn, 28, 31 },
    { { "Tolvex2StateOtherMidiButton midiClear" }, RowRequest::clear, 28, 31 },
};

constexpr MessageRoute learnt { "PluginProcessor midiLearnt" };
constexpr MessageRoute committed { "TolvexMacroMidi paramChanged" };

// A box's number text as the commit rules read it: empty is -1.
int numberOf (const juce::String& text)
{
    // The -1 keeps an empty box apart from a typed 0. A text that does not start with a number
    // also reads as 0, as getIntValue does.
    return text.isEmpty() ? -1 : text.getIntValue();
}

std::unique_ptr<juce::XmlElement> wrapped (const char* tag, std::unique_ptr<juce::XmlElement> content)
{
    // Takes over the content. Without content the side is still made, as an empty element, so an
    // entry has both its tags either way.
    auto side = std::make_unique<juce::XmlElement> (tag);
    if (content != nullptr)
        side->addChildElement (content.release());
    return side;
}
} // namespace

MidiAssignmentEditor::MidiAssignmentEditor (MidiControl& m, PresetSession& s, EditorHistory& h, LiveSwitchComponent& p,
                                            SlotNames& n, Links l)
    : midi (m), session (s), history (h), panel (p), names (n), links (std::move (l))
{
}

bool MidiAssignmentEditor::receive (const ActionMessageParts& message)
{
    if (learnt.matches (message.getText()))
    {
        recordLearn();
        return true;
    }
    if (committed.matches (message.getText()))
    {
        commitEditor();
        return true;
    }
    // The first matching route handles the message and ends the search.
    for (const auto& row : rowRoutes)
    {
        if (! row.route.matches (message.getText()))
            continue;
        if (row.request == RowRequest::learn)
            learn (message.getText(), row.first, row.last);
        else
            clear (message.getText(), row.first, row.last, row.request == RowRequest::clearAll);
        return true;
    }
    return false;
}

//==============================================================================
void MidiAssignmentEditor::learn (const juce::String& message, int first, int last)
{
    // Only arms the slots whose parameter name equals the one in the message; an unknown name arms
    // none. The history entry follows later, in recordLearn.
    MessageFieldReader fields (message);
    const auto name = fields.rest (" paramName:");
    for (int slot = first; slot <= last; ++slot)
        if (MidiMapping::getMidiParameterName (slot) == name)
            midi.setMidiButtonToLearn (true, slot);
}

// The old properties are taken before the reset and the new ones after it. An entry is recorded
// even when the name matched no slot.
void MidiAssignmentEditor::clear (const juce::String& message, int first, int last, bool all)
{
    MessageFieldReader fields (message);
    const auto name = all ? juce::String() : fields.rest (" paramName:");

    auto entry = std::make_unique<juce::XmlElement> ("MacroMidiChanged");
    entry->addChildElement (wrapped ("OldProperties", midi.getMapping().getMidiPropertiesElement()).release());
    for (int slot = first; slot <= last; ++slot)
        if (all || MidiMapping::getMidiParameterName (slot) == name)
            midi.resetMidi (slot);
    // The start of the range tells the group: 0 is the scene slots, 8 and 16 are both macro slots,
    // 28 is the other slots.
    if (first <= 7)
        names.showSceneSlots();
    else if (first <= 23)
        names.showMacroSlots();
    else
        names.showOtherSlots();
    entry->addChildElement (wrapped ("NewProperties", midi.getMapping().getMidiPropertiesElement()).release());
    history.record (std::move (entry), true);
}

// A learn that ends during live edit mode is neither recorded nor followed by the lock. Otherwise
// both sides come from MidiControl's last and new properties, not from the current mapping as in
// clear.
void MidiAssignmentEditor::recordLearn()
{
    if (links.isLiveEditOn())
        return;
    auto entry = std::make_unique<juce::XmlElement> ("MacroMidiChanged");
    entry->addChildElement (wrapped ("OldProperties", midi.getLastMidiPropertiesElement()).release());
    links.lock (true);
    panel.getLockMidiSettingButton()->setToggleState (true, juce::dontSendNotification);
    entry->addChildElement (wrapped ("NewProperties", midi.getNewMidiPropertiesElement()).release());
    history.record (std::move (entry), true);
}

// storeInto writes all rows and settings, not just the box that asked, so the old properties must
// be taken before it. A commit also turns the lock on, and the button is set without notification
// so that this does not count as a click.
void MidiAssignmentEditor::commitEditor()
{
    auto entry = std::make_unique<juce::XmlElement> ("MacroMidiChanged");
    entry->addChildElement (wrapped ("OldProperties", midi.getMapping().getMidiPropertiesElement()).release());
    panel.getMidiEditor()->storeInto (midi);
    links.lock (true);
    panel.getLockMidiSettingButton()->setToggleState (true, juce::dontSendNotification);
    entry->addChildElement (wrapped ("NewProperties", midi.getMapping().getMidiPropertiesElement()).release());
    history.record (std::move (entry), true);
}

void MidiAssignmentEditor::requestCommit()
{
    links.post (midiCommit);
}

// With 5 stored, the text "5" asks for nothing and an empty text, read as -1, asks for a commit.
// With -1 stored, an empty text counts as unchanged.
bool MidiAssignmentEditor::commitIfChanged (int current, const juce::String& text, bool suppress)
{
    suppress = suppress || current == numberOf (text);
    if (! suppress)
        requestCommit();
    return ! suppress;
}

//==============================================================================
void MidiAssignmentEditor::totalBankChanged (juce::Label* label)
{
    auto* editor = panel.getMidiEditor();
    if (label != editor->getSettings().getMidiTotalBank())
        return;
    // Shown as stored: digits beyond the bank range read as its end.
    const int banks = editor->getSettings().getTotalBankValue();
    // Set without notification, so the corrected text does not lead back into this method.
    label->setText (juce::String (banks), juce::dontSendNotification);
    if (banks != midi.getMapping().getTotalBank())
        requestCommit();
}

// settingChanged returns true for a box it knows even if the value is the same, so the rows are
// searched only for boxes that are not settings.
void MidiAssignmentEditor::boxChanged (ComboBoxCustom* box)
{
    if (! settingChanged (box))
        rowChanged (box);
}

bool MidiAssignmentEditor::settingChanged (ComboBoxCustom* box)
{
    auto* editor = panel.getMidiEditor();
    const int index = box->getSelectedItemIndex();
    // While live edit mode is open the assignments stay locked.
    const bool lockRows = midi.getFixedMapping().inUse.load() || links.isLiveEditOn();
    if (box == editor->getSettings().getMidiInputChannel())
    {
        if (midi.getMapping().getMidiInputChannel() != index)
            requestCommit();
    }
    else if (box == editor->getSettings().getMidiProgramChangeType())
    {
        if (midi.getMapping().getProgramChangeType() != index)
        {
            requestCommit();
            // The type decides which rows can be edited and where the table starts, so both the
            // enabled state and the panel height are brought up to date.
            editor->disableComponentExceptName (lockRows);
            fitPanelHeight();
        }
    }
    else if (box == editor->getSettings().getMidiProgramPerBank())
    {
        // The index is one less than the programs per bank: index 3 means 4 programs and 128 / 4 =
        // 32 banks, index 4 means 5 programs and, rounded down, 25 banks.
        editor->getSettings().getMidiTotalBank()->setText (juce::String (128 / (index + 1)), juce::dontSendNotification);
        if (midi.getMapping().getProgramPerBank() != index + 1)
            requestCommit();
    }
    else if (box == editor->getSettings().getMidiAutoPresetChange())
    {
        // Runs even when the value equals the stored one, since the rows' enabled state depends on
        // what this box shows.
        editor->disableComponentExceptName (lockRows);
        if (index != (midi.getMapping().getAutoPresetChange() ? 1 : 0))
            requestCommit();
    }
    else
    {
        return false;
    }
    return true;
}

// Finds the row by comparing addresses and stops at the first match. During live edit mode no
// commit is asked for, but a number outside 0 to 127 is still replaced by the stored one.
void MidiAssignmentEditor::rowChanged (ComboBoxCustom* box)
{
    auto* editor = panel.getMidiEditor();
    const bool editOn = links.isLiveEditOn();
    for (auto group : MidiEditorComponent::groups)
    {
        for (int row = 0; row < MidiEditorComponent::rowCount (group); ++row)
        {
            const int slot = MidiEditorComponent::slotOf (group, row);
            if (box == &editor->getRow (group, row)->type)
            {
                if (midi.getMidiType (slot) != box->getSelectedItemIndex() && ! editOn)
                    requestCommit();
            }
            else if (box == &editor->getRow (group, row)->channel)
            {
                commitIfChanged (midi.getMidiChannel (slot), box->getText(), editOn);
            }
            else if (box == &editor->getRow (group, row)->number)
            {
                // An empty box gives -1 and "200" gives 200, so both go back to the stored
                // assignment; "64" asks for a commit unless 64 is already stored.
                const int n = numberOf (box->getText());
                if (n < 0 || n > 127)
                {
                    // No valid number: back to the stored assignment.
                    editor->getRow (group, row)->showAssignment (midi.getMidiType (slot), midi.getMidiChannel (slot),
                                                          midi.getMidiNumber (slot));
                    if (group == Group::liveSwitch)
                        names.showSceneSlots();
                    else if (group == Group::other)
                        names.showOtherSlots();
                    else
                        names.showMacroSlots();
                }
                else if (n != midi.getMidiNumber (slot) && ! editOn)
                {
                    requestCommit();
                }
            }
            else
            {
                continue;
            }
            return;
        }
    }
}

//==============================================================================
void MidiAssignmentEditor::showSettings()
{
    panel.getLockMidiSettingButton()->setToggleState (links.isLocked(), juce::dontSendNotification);
    panel.getMidiSettingPathLabel()->setText (session.getMidiSettingFilePath().getFileNameWithoutExtension(),
                                              juce::dontSendNotification);
    // The boxes must be filled before the two calls below: the enabled state is worked out from
    // what the settings controls show, not from the mapping.
    panel.getMidiEditor()->showMidiState (midi);
    const bool fixed = midi.getFixedMapping().inUse.load();
    panel.getMidiFileSaveButton()->setEnabled (! fixed);
    panel.getMidiEditor()->disableComponentExceptName (fixed);
    fitPanelHeight();
}

void MidiAssignmentEditor::fitPanelHeight()
{
    // Lays the panel out again only if it is upright and the editor is at least midiStripMinHeight
    // high but not at its content height.
    auto* editor = panel.getMidiEditor();
    if (panel.isOrientationVertical() && editor->getHeight() >= LiveSwitchComponent::midiStripMinHeight
        && editor->getHeight() != editor->contentHeight())
        panel.resized();
}
