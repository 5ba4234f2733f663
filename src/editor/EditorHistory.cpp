/*
 * Turns the window's action messages into XML undo entries and plays those entries back. receive()
 * picks a record method by the message's leading words; that method reads the fields and hands an
 * entry to record(). undo() and redo() share step(), which looks at the next entry, checks that it
 * can be replayed, moves the history's cursor and then applies the old or the new side. A finished
 * live edit session is stepped as one block, from its closing entry to its opening entry or the
 * other way round.
 */
#include "editor/EditorHistory.h"

#include "plugin/controller/ActionRoutes.h"

#include "plugin/controller/ActionMessageParts.h"
#include "plugin/controller/FloorController.h"
#include "plugin/controller/FloorUndoReplay.h"
#include "plugin/documents/StateXml.h"
#include "plugin/floor/FloorTreeOrder.h"
#include "plugin/floor/ModuleElements.h"
#include "plugin/floor/RealtimeModuleList.h"
#include "plugin/processor/PluginProcessor.h"

#include <juce_events/juce_events.h>

namespace
{
// An opening entry holds the state before the session, a closing entry the state after it. Neither
// has a row in entryKinds, because stepLiveEdit() handles them as a pair.
constexpr const char* liveEditOpened = "LiveEditModeOpened";
constexpr const char* liveEditClosed = "LiveEditModeClosed";

// What a replay of each side reads: the child that must hold something for
// the replay to act. Floor edits without stored state need none.
struct EntryKind
{
    const char* tag;
    const char* undoNeeds;
    const char* redoNeeds;
};

// Names left out of a row are null, which canReplay() takes as nothing needed. A new kind of entry
// needs a row here, or canReplay() refuses it.
const EntryKind entryKinds[] = {
    { "ModuleMoved" },
    { "ModuleAdded" },
    { "ModuleDuplicated" },
    { "ModulePlusAdded" },
    { "ModuleReplaced" },
    { "ModulePlusReplaced" },
    { "ModuleRemoved" },
    { "ModulePlusRemoved" },
    { "ParamChanged", "OldMODULESTATE", "NewMODULESTATE" },
    { "MacroParamIndexChanged", "OldMODULEMACROPARAMETERINDEX", "NewMODULEMACROPARAMETERINDEX" },
    { "ContainerPresetChanged", "OldContainerPreset", "NewContainerPreset" },
    { "ContainerPresetCleared", "OldContainerPreset", "NewContainerPreset" },
    { "MainPresetChanged", "OldMainPreset", "NewMainPreset" },
    { "MainPresetCleared", "OldMainPreset", "NewMainPreset" },
    { "MainParamChanged", "OldProperties", "NewProperties" },
    { "MacroParamChanged", "OldProperties", "NewProperties" },
    { "MacroNameChanged", "OldProperties", "NewProperties" },
    { "LiveSwitchChanged", "OldProperties", "NewProperties" },
    { "LiveSettingChanged", "OldProperties", "NewProperties" },
    { "MacroMidiChanged", "OldProperties", "NewProperties" },
    { "MidiSettingChanged", "OldProperties", "NewProperties" },
};

const EntryKind* kindOf (const juce::XmlElement& entry)
{
    for (const auto& kind : entryKinds)
        if (entry.getTagName() == kind.tag)
            return &kind;
    return nullptr;
}

bool is (const juce::XmlElement& entry, const char* tag)
{
    return entry.getTagName() == tag;
}

// Accepts null, so a side that is missing and a side that is empty both come out as null.
const juce::XmlElement* firstChildOf (const juce::XmlElement* side)
{
    return side != nullptr ? side->getFirstChildElement() : nullptr;
}

// <tag><Old..><element property=name type=type>old</element></Old..><New..>..</New..></tag>
std::unique_ptr<juce::XmlElement> propertiesEntry (const char* tag, const juce::String& element, const juce::String& name,
                                                   const juce::String& type, const juce::String& oldValue,
                                                   const juce::String& newValue)
{
    auto entry = std::make_unique<juce::XmlElement> (tag);
    // Both sides are built in the same pass and have the same shape, so undo and redo can read
    // them with the same code.
    for (auto [side, value] : { std::pair { "OldProperties", &oldValue }, std::pair { "NewProperties", &newValue } })
    {
        auto* properties = entry->createNewChildElement (side);
        // A text is stored without a type, so the type argument has no effect for it.
        if (element == "Text")
            StateXml::addText (*properties, name, *value);
        else
            StateXml::addValue (*properties, name, type, *value);
    }
    return entry;
}
} // namespace

EditorHistory::EditorHistory (QuorvelOneV2PluginAudioProcessor& p, FloorController& c, Window& w)
    : processor (p),
      controller (c),
      window (w)
{
}

namespace
{
struct RecordRoute
{
    MessageRoute route;
    void (EditorHistory::*record) (const juce::String&);
};

const RecordRoute recordRoutes[] = {
    { { "Tolvex2StateLiveButtonRadio paramChanged" }, &EditorHistory::recordMacroChange },
    { { "TolvexMacroParameterKnob paramChanged" }, &EditorHistory::recordMacroChange },
    { { "Tolvex2StateMacroToggleButton paramChanged" }, &EditorHistory::recordMacroChange },
    { { "TolvexMacroSwitchRadio paramChanged" }, &EditorHistory::recordSwitchTypeOrName },
    { { "TolvexMacroName paramChanged" }, &EditorHistory::recordSwitchTypeOrName },
    { { "Tolvex2StateLiveEditButton openLiveEditMode" }, &EditorHistory::recordLiveEdit },
    { { "Tolvex2StateLiveEditButton closeLiveEditMode" }, &EditorHistory::recordLiveEdit },
    // The bar's own widgets, with any verb.
    { { "TolvexKnob" }, &EditorHistory::recordMainParameter },
    { { "Tolvex2StateButton" }, &EditorHistory::recordMainParameter },
    { { "PopupMenuNumber" }, &EditorHistory::recordMainParameter },
    { { "LabelNumber" }, &EditorHistory::recordMainParameter },
};
} // namespace

// True means that a row matched, not that an entry was made: a record method may still decline, as
// for a scene click in live edit mode. The window passes a message on to its other receivers when
// this returns false.
bool EditorHistory::receive (const ActionMessageParts& message)
{
    for (const auto& route : recordRoutes)
        if (route.route.matches (message.getText()))
        {
            (this->*route.record) (message.getText());
            return true;
        }
    return false;
}

//==============================================================================
void EditorHistory::record (std::unique_ptr<juce::XmlElement> entry, bool notifyHost)
{
    processor.getHistory().addXmlHistory (std::move (entry), notifyHost);
    // Checked after the entry is in, since the buttons follow what the history then holds.
    window.checkUndoRedoAvailable();
}

// Records a scene, macro knob or macro switch change together with the module parameters it moved.
// The head of the message gives the macro's own old and new value; the records after " paramNum:"
// become the ParamNum child, so one undo takes back both.
void EditorHistory::recordMacroChange (const juce::String& message)
{
    const ActionMessageParts parts (message);
    const auto& sender = parts.getSender();
    if ((sender != "Tolvex2StateLiveButtonRadio" && sender != "TolvexMacroParameterKnob"
         && sender != "Tolvex2StateMacroToggleButton")
        || parts.getVerb() != "paramChanged")
        return;
    const bool scene = sender == "Tolvex2StateLiveButtonRadio";
    // Scene clicks in live edit mode edit the scenes; closing the mode records them.
    if (scene && window.isLiveEditOn())
        return;
    // Only the toggle button's own value is a boolean; a scene number and a knob position are
    // numbers.
    const juce::String type = sender == "Tolvex2StateMacroToggleButton" ? "boolean" : "number";

    MessageFieldReader fields (message);
    const auto name = fields.text (" paramName:", " oldValue:");
    const auto oldValue = fields.text (" oldValue:", " curValue:");
    const auto newValue = fields.text (" curValue:", " paramNum:");
    auto entry = propertiesEntry ("MacroParamChanged", "Value", name, type, oldValue, newValue);

    // The reader stands at " paramNum:" when the head had one.
    auto records = fields.remaining();
    // Without the marker there are no records to read, and the entry gets a ParamNum child that
    // counts 0.
    if (! records.startsWith (" paramNum:"))
        records = {};
    // The type passed here is for records whose value does not show it. A scene's records are on
    // switches, hence boolean.
    entry->addChildElement (createMacroParamChildElement (records, scene ? "boolean" : "number").release());
    // The host parameter has told the host already.
    record (std::move (entry), false);
}

// Builds one ParamChanged child for each record, read in the order in which the sender wrote the
// fields. The reader moves forward through the text, so the fields have to be asked for in that
// same order.
std::unique_ptr<juce::XmlElement> EditorHistory::createMacroParamChildElement (const juce::String& text,
                                                                               const juce::String& type)
{
    auto result = std::make_unique<juce::XmlElement> ("ParamNum");
    MessageFieldReader fields (text);
    const int count = fields.integer (" paramNum:", " oldFloorId:");
    int read = 0;
    // A count larger than the records given reads what is there.
    while (read < count && fields.remaining().containsIgnoreCase (" oldFloorId:"))
    {
        const int floorId = fields.integer (" oldFloorId:", " oldColumnId:");
        const int column = fields.integer (" oldColumnId:", " paramName:");
        const auto name = fields.text (" paramName:", " oldValue:");
        const auto oldValue = fields.text (" oldValue:", " curValue:");
        const auto newValue = fields.word (" curValue:");

        // Each child has the shape of a ParamChanged entry of its own, so replay() can hand it to
        // FloorUndoReplay like any single parameter edit.
        auto* change = result->createNewChildElement ("ParamChanged");
        change->setAttribute ("oldFloorId", floorId);
        change->setAttribute ("oldColumnId", column);
        change->setAttribute ("needArrangeView", "false");
        // A macro drives switches and other parameters alike; each record
        // says which by its value.
        const auto recordType = oldValue == "true" || oldValue == "false" ? juce::String ("boolean") : type;
        StateXml::addValue (*change->createNewChildElement ("OldMODULESTATE"), name, recordType, oldValue);
        StateXml::addValue (*change->createNewChildElement ("NewMODULESTATE"), name, recordType, newValue);
        ++read;
    }
    // The number of records read is stored, not the number announced: a count of 3 followed by two
    // records gives 2.
    result->setAttribute ("paramNum", read);
    return result;
}

void EditorHistory::recordSwitchTypeOrName (const juce::String& message)
{
    const ActionMessageParts parts (message);
    const bool isName = parts.getSender() == "TolvexMacroName";
    const bool isSwitchType = parts.getSender() == "TolvexMacroSwitchRadio";
    // A rename in live edit mode makes no entry of its own, since the closing entry stores the
    // live switch names.
    if ((! isName && ! isSwitchType) || parts.getVerb() != "paramChanged" || (isName && window.isLiveEditOn()))
        return;

    MessageFieldReader fields (message);
    const auto name = fields.text (" paramName:", " oldValue:");
    const auto oldValue = fields.text (" oldValue:", " curValue:");
    // A name may hold spaces and anything else: it runs to the end.
    const auto newValue = fields.rest (" curValue:");
    auto entry = isName ? propertiesEntry ("MacroNameChanged", "Text", name, "text", oldValue, newValue)
                        : propertiesEntry ("LiveSwitchChanged", "Value", name, "boolean", oldValue, newValue);
    // The switch type is a host parameter that was set with notification, so the host knows of it.
    // A name is not one, and its entry has to mark the project modified.
    record (std::move (entry), ! isSwitchType);
}

void EditorHistory::recordMainParameter (const juce::String& message)
{
    const ActionMessageParts parts (message);
    const auto& sender = parts.getSender();
    if (sender != "TolvexKnob" && sender != "Tolvex2StateButton" && sender != "PopupMenuNumber" && sender != "LabelNumber")
        return;
    MessageFieldReader fields (message);
    const auto name = fields.text (" paramName:", " oldValue:");
    const auto oldValue = fields.text (" oldValue:", " curValue:");
    // The new value runs to the end of the message, as nothing follows it. "oldValue:1 curValue:3"
    // gives an old side of 1 and a new side of 3.
    const auto newValue = fields.rest (" curValue:");
    record (propertiesEntry ("MainParamChanged", "Value", name, sender == "Tolvex2StateButton" ? "boolean" : "number",
                             oldValue, newValue),
            false);
}

// Writes one FILTER per module in floor order, with no floor or column in it.
// replayLiveSwitchStates() walks the modules in the same order, so position is the only link
// between a FILTER and its module, and both walks must keep to that order.
void EditorHistory::addLiveSwitchStates (FloorModel& mainFloor, juce::XmlElement& parent, bool withOnSwitch)
{
    forEachModuleInFloorOrder (mainFloor, [&] (int, int, ModuleModel& module) {
        auto* filter = parent.createNewChildElement ("FILTER");
        filter->addChildElement (ModuleElements::liveSwitches (module).release());
        // Parameter 0 is the module's on switch, stored as true above 0.5. A module without
        // parameters gets its live switches only.
        if (withOnSwitch && module.getParameterNum() > 0)
            StateXml::addValue (*filter->createNewChildElement ("MODULESTATE"), module.getParameterName (0), "boolean",
                                StateXml::formatBool (module.getParameter (0) > 0.5f));
    });
}

void EditorHistory::recordLiveEdit (const juce::String& message)
{
    const ActionMessageParts parts (message);
    if (parts.getSender() != "Tolvex2StateLiveEditButton")
        return;
    const bool opening = parts.getVerb() == "openLiveEditMode";
    if (! opening && parts.getVerb() != "closeLiveEditMode")
        return;

    // The host value runs from 0 to 1 over the scenes 0 to 7: 3 / 7 comes back as 3.
    const int scene = StateXml::nearest (7.0 * (double) processor.getHostParameters().getParameterFromIndex (HostParameters::liveSwitchController));
    auto entry = std::make_unique<juce::XmlElement> (opening ? liveEditOpened : liveEditClosed);
    // Each entry holds a single side: undoing a session reads the opening entry and redoing it
    // reads the closing one.
    auto* properties = entry->createNewChildElement (opening ? "OldProperties" : "NewProperties");
    StateXml::addValue (*properties, HostParameters::getName (HostParameters::liveSwitchController), "number",
                        StateXml::formatInt (scene));
    processor.getPresetSession().writeLiveSwitchNameElement (*properties);
    addLiveSwitchStates (processor.getMainFloor(), *entry, true);
    record (std::move (entry), true);

    // The mode changes after the entry is recorded, so an opening entry shows the floor as it was
    // before the window enters the mode.
    if (opening)
        window.openLiveEditMode (scene);
    else
        window.closeLiveEditMode();
}

//==============================================================================
void EditorHistory::undo()
{
    step (Side::undo);
}

void EditorHistory::redo()
{
    step (Side::redo);
}

void EditorHistory::stepAfterEdits (bool undoing)
{
    // The step is queued twice so that edit messages already posted become entries first. This
    // object may be destroyed while the calls wait, and the weak reference then gives null.
    juce::WeakReference<EditorHistory> self (this);
    juce::MessageManager::callAsync ([self, undoing] {
        juce::MessageManager::callAsync ([self, undoing] {
            if (auto* history = self.get())
                undoing ? history->undo() : history->redo();
        });
    });
}

// Looks without moving. The cursor stands between two entries: at 3, undo would take entry 2 and
// redo entry 3. Null means there is nothing to step to on that side.
const juce::XmlElement* EditorHistory::next (Side side) const
{
    const auto& history = processor.getHistory().getUndoHistory();
    return history.getEntry (side == Side::undo ? history.getCursor() - 1 : history.getCursor());
}

// Moves the history's cursor past the entry and returns it, but applies nothing.
const juce::XmlElement* EditorHistory::take (Side side)
{
    return side == Side::undo ? processor.getHistory().undoXmlHistory() : processor.getHistory().redoXmlHistory();
}

void EditorHistory::step (Side side)
{
    const auto* entry = next (side);
    if (entry == nullptr)
        return;
    // Undo meets a session from its closing entry, redo from its opening one. While the mode is
    // still open, undo stops at the opening entry, since canReplay() refuses it.
    if (is (*entry, side == Side::undo ? liveEditClosed : liveEditOpened))
        stepLiveEdit (side);
    else if (canReplay (*entry, side))
    {
        // The entry is checked before the cursor moves, so one that cannot be replayed leaves the
        // history where it is. The pointer from next() is used after this call, which relies on
        // the history keeping an entry it has stepped over.
        take (side);
        replay (*entry, side);
    }
    window.checkUndoRedoAvailable();
}

bool EditorHistory::canReplay (const juce::XmlElement& entry, Side side) const
{
    const auto* kind = kindOf (entry);
    if (kind == nullptr)
        return false;
    // Undoing a ParamChanged needs an OldMODULESTATE with something in it; redoing it needs the
    // same of NewMODULESTATE. An empty child counts as missing.
    const char* needs = side == Side::undo ? kind->undoNeeds : kind->redoNeeds;
    if (needs == nullptr)
        return true;
    const auto* state = firstChildOf (entry.getChildByName (needs));
    if (state == nullptr)
        return false;
    // The floor is cleared before a preset is read: only a document that
    // will be taken may start that.
    if (juce::String (needs).endsWith ("MainPreset"))
        return processor.getPresetSession().checkDocument (state) == PresetSession::DocumentCheck::applicable;
    return true;
}

void EditorHistory::replay (const juce::XmlElement& entry, Side side)
{
    const bool undoing = side == Side::undo;
    // Floor edits are offered to FloorUndoReplay first, and true means it has dealt with the
    // entry. What is left is told apart by tag below.
    if (undoing ? FloorUndoReplay::undo (controller, entry) : FloorUndoReplay::redo (controller, entry))
        return;

    const auto* properties = entry.getChildByName (undoing ? "OldProperties" : "NewProperties");
    if (is (entry, "MainPresetChanged") || is (entry, "MainPresetCleared"))
        replayMainPreset (entry.getChildByName (undoing ? "OldMainPreset" : "NewMainPreset"));
    else if (is (entry, "MainParamChanged") || is (entry, "LiveSwitchChanged"))
        readProperties (properties);
    else if (is (entry, "MacroParamChanged"))
    {
        // The macro's own value goes first, then the module parameters it moved, so the recorded
        // values have the last word.
        readProperties (properties);
        if (auto* changes = entry.getChildByName ("ParamNum"))
            for (auto* change : changes->getChildWithTagNameIterator ("ParamChanged"))
                undoing ? FloorUndoReplay::undo (controller, *change) : FloorUndoReplay::redo (controller, *change);
    }
    else if (is (entry, "MacroNameChanged"))
    {
        readProperties (properties);
        // The stored name has been read by now, so the slots can show it again.
        window.loadLiveSwitchNames();
        window.loadMacroParameterNames();
        window.loadOtherMidiAddress();
    }
    else if (is (entry, "LiveSettingChanged"))
    {
        readProperties (properties);
        // This kind keeps its module states in an old and a new child, unlike the live edit
        // entries, which hold their FILTER elements directly.
        replayLiveSwitchStates (firstChildOf (entry.getChildByName (undoing ? "OldFILTER" : "NewFILTER")));
        window.loadLiveSwitchNames();
    }
    else if (is (entry, "MacroMidiChanged") || is (entry, "MidiSettingChanged"))
        replayMidi (properties);
}

// Finds the other end of a live edit session, or -1 when the history ends or another session's
// entry of the same kind comes first. With the opening at 4 and the closing at 7, undo has the
// cursor at 8, starts at 6 and returns 4; redo has it at 4, starts at 5 and returns 7.
int EditorHistory::findLiveEditPartner (Side side) const
{
    const auto& history = processor.getHistory().getUndoHistory();
    const bool undoing = side == Side::undo;
    const char* partner = undoing ? liveEditOpened : liveEditClosed;
    const char* self = undoing ? liveEditClosed : liveEditOpened;
    const int delta = undoing ? -1 : 1;
    // The loop has no end condition of its own: it relies on getEntry() giving null beyond either
    // end of the history.
    for (int i = (undoing ? history.getCursor() - 2 : history.getCursor() + 1);; i += delta)
    {
        const auto* entry = history.getEntry (i);
        if (entry == nullptr || is (*entry, self))
            return -1;
        if (is (*entry, partner))
            return i;
    }
}

void EditorHistory::stepLiveEdit (Side side)
{
    // Looked up before anything is taken, so a session without its other end leaves the cursor and
    // the floor untouched.
    const int partner = findLiveEditPartner (side);
    if (partner < 0)
        return;
    const auto& history = processor.getHistory().getUndoHistory();
    // Asks whether the next entry to take is the partner. It reads the cursor afresh at each call,
    // since every take() moves it.
    const auto atPartner = [&] {
        return (side == Side::undo ? history.getCursor() - 1 : history.getCursor()) == partner;
    };

    // The entry at the near end is stepped over without being applied: the state wanted is the one
    // its partner holds.
    take (side);
    // Whatever was recorded while the mode was open goes back (or comes back) first.
    while (! atPartner())
    {
        // An entry that cannot be replayed is still taken, or the loop would not get to the
        // partner. With a session from 4 to 7, undo takes 7, then 6 and 5 in this loop, and 4
        // after it.
        const auto* entry = take (side);
        if (entry != nullptr && canReplay (*entry, side))
            replay (*entry, side);
    }
    // The partner's state is applied last, so it settles the scene, the names and the switches
    // whatever the entries in between have done.
    const auto* state = take (side);
    readProperties (state->getChildByName (side == Side::undo ? "OldProperties" : "NewProperties"));
    replayLiveSwitchStates (state->getChildByName ("FILTER"));
}

//==============================================================================
void EditorHistory::readProperties (const juce::XmlElement* side)
{
    processor.getPresetSession().readPresetElement (firstChildOf (side), true);
}

void EditorHistory::replayMainPreset (const juce::XmlElement* properties)
{
    const auto* document = firstChildOf (properties);
    if (document == nullptr)
        return;
    // The path is kept as an attribute of the preset document, so the current preset goes back
    // along with its contents.
    processor.getPresetSession().setCurrentPresetPath (document->getStringAttribute ("presetPath"));
    // One edit: the floor playing goes on until the whole state is read.
    const auto lock = RealtimeModuleList::lockWriters();
    // Clearing comes before reading, so a document that failed to load would leave an empty floor;
    // canReplay() has checked it for that reason. The views are loaded once the modules exist
    // again, and the main controls are refreshed at the end.
    controller.clearModules();
    processor.getPresetSession().readPreset (document, true);
    controller.loadView();
    controller.setInsertViewToBack();
    controller.arrangeModelInputsOutputs();
    window.loadMainParametersState();
}

void EditorHistory::replayMidi (const juce::XmlElement* properties)
{
    // Undo brings the assignments back even while the user locked them.
    processor.getPresetSession().setApplyingHistory (true);
    readProperties (properties);
    // Lowered right after the read, so that later reads heed the user's lock again.
    processor.getPresetSession().setApplyingHistory (false);
    window.loadLiveSwitchNames();
    window.loadMacroParameterNames();
    window.loadOtherMidiAddress();
    window.showMidiSettings();
}

// Hands the stored FILTER elements out to the modules by position, as addLiveSwitchStates() wrote
// them. The walk cannot be cut short, so once the elements run out, or when there were none, the
// remaining modules are passed over and keep their state.
void EditorHistory::replayLiveSwitchStates (const juce::XmlElement* filter)
{
    forEachModuleInFloorOrder (processor.getMainFloor(), [&] (int, int, ModuleModel& module) {
        if (filter == nullptr)
            return;
        module.setFilterState (filter, &controller);
        // The stored state may hold a new on switch, parameter 0, so its recalculation is asked
        // for.
        if (module.getParameterNum() > 0)
            module.requestCalcParameter (0);
        filter = filter->getNextElementWithTagName ("FILTER");
    });
    // The panels show the on switches again.
    controller.actionListenerCallback ("igniteLiveSwitchAsyncUI");
}
