// The floor controller's edits: one module at a time, amplifier-and-cabinet
// pairs, control-edit history and container presets.
#include "plugin/controller/FloorController.h"

#include "plugin/controller/ActionMessageParts.h"
#include "plugin/floor/ModuleCatalogue.h"
#include "plugin/floor/ModuleContainerModel.h"
#include "plugin/floor/ModuleFactory.h"
#include "plugin/documents/StateXml.h"

#include <algorithm>
#include <iterator>

namespace
{
int idOf (ModuleModel& module)
{
    return getModuleIdFromName (module.getName());
}

bool isAmp (int id)
{
    return ModuleCatalogue::isAmp (id);
}

// The group whose kinds pass their values by position.
constexpr int graphicEqualizers = 20;

std::unique_ptr<juce::XmlElement> makeEntry (const char* tag, std::initializer_list<std::pair<const char*, juce::String>> attributes)
{
    auto entry = std::make_unique<juce::XmlElement> (tag);
    for (const auto& [name, value] : attributes)
        entry->setAttribute (name, value);
    return entry;
}

juce::String number (int value)
{
    return juce::String (value);
}

// The positions and kinds an edit message names, each read up to the key after it.
struct Position
{
    int floorId, column;
};

struct ModuleAt
{
    int floorId, column, moduleId;
};

struct PairAt
{
    int floorId, column, moduleId, secondId;
};

// "floorId:F column:C" (the column runs to the end).
Position readPosition (const juce::String& message)
{
    MessageFieldReader fields (message);
    const int floorId = fields.integer (" floorId:", " column:");
    return { floorId, fields.restInteger (" column:") };
}

// "floorId:F column:C moduleId:M".
ModuleAt readModule (const juce::String& message)
{
    MessageFieldReader fields (message);
    const int floorId = fields.integer (" floorId:", " column:");
    const int column = fields.integer (" column:", " moduleId:");
    return { floorId, column, fields.restInteger (" moduleId:") };
}

// "floorId:F column:C moduleId:M secondmoduleId:S".
PairAt readPair (const juce::String& message)
{
    // The leading space in each key matters: without it "moduleId:" would also be found inside
    // "secondmoduleId:". For " floorId:0 column:2 moduleId:7 secondmoduleId:9" the result is 0, 2,
    // 7 and 9.
    MessageFieldReader fields (message);
    const int floorId = fields.integer (" floorId:", " column:");
    const int column = fields.integer (" column:", " moduleId:");
    const int moduleId = fields.integer (" moduleId:", " secondmoduleId:");
    return { floorId, column, moduleId, fields.restInteger (" secondmoduleId:") };
}
} // namespace

//==============================================================================
ModuleModel* FloorController::insertModuleAndView (int floorId, int column, int moduleId, const juce::XmlElement* state)
{
    // The model goes first and decides: if it refuses the module, null comes back and the view is
    // left untouched, so both sides keep the same columns. A null state means no stored settings
    // are passed.
    auto* module = floorModel->insertModule (floorId, column, moduleId, state, this);
    if (module == nullptr)
        return nullptr;
    // The column it landed in: an out-of-range column appends.
    floorView->insertModule (module, floorId, module->getColumn(), moduleId, this);
    addLineViews (*module);
    return module;
}

ModuleModel* FloorController::replaceModuleAndView (int floorId, int column, int moduleId, const juce::XmlElement* state)
{
    if (floorModel->getModule (floorId, column) == nullptr)
        return nullptr;
    auto* module = floorModel->replaceModule (floorId, column, moduleId, state, this);
    if (module == nullptr)
        return nullptr;
    floorView->replaceModule (module, floorId, column, moduleId, this);
    addLineViews (*module);
    return module;
}

void FloorController::removeModuleAndView (int floorId, int column)
{
    floorModel->removeModule (floorId, column);
    floorView->removeModule (floorId, column, true);
}

ModuleModel* FloorController::insertCabinet (int floorId, int column)
{
    // The new cabinet module gets the cabinet and microphone of the nearest amplifier before the
    // column. With no amplifier there, getClosestAmpModuleId gives -1, the settings are null and
    // the module goes in without stored values.
    auto settings = getModulePlusPreset (getClosestAmpModuleId (floorId, column), column);
    return insertModuleAndView (floorId, column, ModuleIds::cabinet, settings.get());
}

ModuleModel* FloorController::replaceByCabinet (int floorId, int column)
{
    // Only modules before the column are searched, so the module being replaced does not count
    // even when it is an amplifier itself.
    auto settings = getModulePlusPreset (getClosestAmpModuleId (floorId, column), column);
    return replaceModuleAndView (floorId, column, ModuleIds::cabinet, settings.get());
}

//==============================================================================
void FloorController::insertViewInsertCallback (const juce::String& message, bool recordHistory,
                                                const juce::XmlElement* stateElement)
{
    if (! isAttached())
        return;
    const auto [floorId, column, moduleId] = readModule (message);

    ModuleModel* added;
    if (stateElement != nullptr)
        added = insertModuleAndView (floorId, column, moduleId, stateElement);
    else if (moduleId == ModuleIds::cabinet)
        added = insertCabinet (floorId, column);
    else
        added = insertModuleAndView (floorId, column, moduleId, nullptr);

    // The entry holds the column the module landed in, not the one asked for. Asking for column 9
    // on a floor of three modules appends at column 3, and 3 is recorded. A refused insert leaves
    // no entry, but finishEdit still runs.
    if (added != nullptr && recordHistory)
        record (makeEntry ("ModuleAdded", { { "curFloorId", number (floorId) },
                                            { "curColumnId", number (added->getColumn()) },
                                            { "curModuleId", number (moduleId) } }));
    finishEdit();
}

void FloorController::iconTrashViewRemoveCallback (const juce::String& message, bool recordHistory)
{
    if (! isAttached())
        return;
    const auto [floorId, column] = readPosition (message);
    auto* module = floorModel->getModule (floorId, column);
    if (module == nullptr)
        return;

    if (recordHistory)
    {
        // Built while the module is still in the model, since its id and settings can no longer be
        // read from there once it is removed. release hands the filter state to the entry, which
        // owns its children.
        auto entry = makeEntry ("ModuleRemoved", { { "oldFloorId", number (floorId) },
                                                   { "oldColumnId", number (column) },
                                                   { "oldModuleId", number (idOf (*module)) } });
        if (auto filter = module->getFilterState())
            entry->addChildElement (filter.release());
        record (std::move (entry));
    }
    removeModuleAndView (floorId, column);
    finishEdit();
}

void FloorController::insertViewMoveCallback (const juce::String& message, bool recordHistory)
{
    if (! isAttached())
        return;
    MessageFieldReader fields (message);
    const int floorId = fields.integer (" floorId:", " column:");
    const int column = fields.integer (" column:", " tofloorId:");
    const int toFloorId = fields.integer (" tofloorId:", " tocolumn:");
    const int toGap = fields.restInteger (" tocolumn:");

    auto* module = floorModel->getModule (floorId, column);
    if (module == nullptr || floorModel->getFloor (toFloorId) == nullptr)
        return;

    floorModel->moveModule (floorId, column, toFloorId, toGap);
    // The module reports where it really went, which can differ from the gap when the move was on
    // one floor or past the end. The refusal check then compares pointers, since the target floor
    // may hold some other module at that column.
    const int landed = module->getColumn();
    // A floor that refuses the module (a container for a line) leaves it where it was.
    if (floorModel->getModule (toFloorId, landed) != module)
        return;

    // The gap that puts the module where it landed: the view moves the same
    // way, and undo can move it back even when the gap asked for was past
    // the end of the floor.
    const int gap = toFloorId == floorId && landed > column ? landed + 1 : landed;
    // Example on one floor with A B C D: moving B from column 1 to gap 3 lands it in column 2, and
    // since 2 > 1 the gap is 2 + 1 = 3, counting the place B left. Moving D from 3 to gap 1 lands
    // it in 1, and the gap stays 1. Asking for gap 9 for B lands it in 3, so gap 4 is used.
    floorView->moveModule (floorId, column, toFloorId, gap);

    if (recordHistory)
        record (makeEntry ("ModuleMoved", { { "curFloorId", number (toFloorId) },
                                            { "curColumnId", number (gap) },
                                            { "oldFloorId", number (floorId) },
                                            { "oldColumnId", number (column) } }));
    finishEdit();
}

void FloorController::moduleViewControllerDuplicateCallback (const juce::String& message, bool recordHistory,
                                                             const juce::XmlElement*)
{
    if (! isAttached())
        return;
    const auto [floorId, column] = readPosition (message);
    auto* module = floorModel->getModule (floorId, column);
    if (module == nullptr)
        return;

    // A placeholder's kind has no id to make a copy from.
    const int moduleId = idOf (*module);
    // Taken once and used twice: lent to the insert as the copy's settings, then handed to the
    // undo entry. Without it there is nothing to copy, so the edit stops before touching the
    // floor.
    auto filter = module->getFilterState();
    if (moduleId < 0 || filter == nullptr)
        return;

    // The source column exists, so column + 1 is at most one past the last module and the copy
    // lands exactly there; that is why the entry can record column + 1 without asking the copy for
    // its column.
    if (insertModuleAndView (floorId, column + 1, moduleId, filter.get()) != nullptr && recordHistory)
    {
        auto entry = makeEntry ("ModuleDuplicated", { { "curFloorId", number (floorId) },
                                                      { "toColumnId", number (column + 1) },
                                                      { "curModuleId", number (moduleId) } });
        entry->addChildElement (filter.release());
        record (std::move (entry));
    }
    finishEdit();
}

void FloorController::moduleViewControllerReplaceCallback (const juce::String& message, bool recordHistory,
                                                           const juce::XmlElement* stateElement)
{
    if (! isAttached())
        return;
    const auto [floorId, column, moduleId] = readModule (message);
    auto* old = floorModel->getModule (floorId, column);
    if (old == nullptr)
        return;

    // Read before the replacement, since afterwards the column holds the new module and old must
    // not be used again.
    const int oldId = idOf (*old);
    auto oldFilter = old->getFilterState();

    ModuleModel* replaced;
    // The stored state comes first, then the cabinet matched to its amplifier; otherwise settings
    // carry over when both kinds share a replace group, and null passes none. The temporary from
    // getReplaceSettings lives until the call returns, so its raw pointer is good for that call
    // only.
    if (stateElement != nullptr)
        replaced = replaceModuleAndView (floorId, column, moduleId, stateElement);
    else if (moduleId == ModuleIds::cabinet)
        replaced = replaceByCabinet (floorId, column);
    else
        replaced = replaceModuleAndView (floorId, column, moduleId, getReplaceSettings (*old, moduleId).get());

    if (replaced != nullptr && recordHistory)
    {
        auto entry = makeEntry ("ModuleReplaced", { { "curFloorId", number (floorId) },
                                                    { "curColumnId", number (column) },
                                                    { "curModuleId", number (moduleId) },
                                                    { "oldModuleId", number (oldId) } });
        if (oldFilter != nullptr)
            entry->addChildElement (oldFilter.release());
        record (std::move (entry));
    }
    finishEdit();
}

//==============================================================================
void FloorController::insertViewInsertPlusCallback (const juce::String& message, bool recordHistory,
                                                    const juce::XmlElement*)
{
    if (! isAttached())
        return;
    const auto [floorId, column, moduleId, secondId] = readPair (message);

    auto* amp = insertModuleAndView (floorId, column, moduleId, nullptr);
    if (amp == nullptr)
    {
        finishEdit();
        return;
    }
    // The pair is placed from the amplifier's real column. If the message asks for column 9 and
    // the amplifier is appended at 3, the cabinet goes to 4.
    const int ampColumn = amp->getColumn();

    // A kind without cabinet settings stands alone, recorded as a plain insert.
    auto settings = getModulePlusPreset (moduleId, ampColumn + 1);
    if (settings == nullptr)
    {
        if (recordHistory)
            record (makeEntry ("ModuleAdded", { { "curFloorId", number (floorId) },
                                                { "curColumnId", number (ampColumn) },
                                                { "curModuleId", number (moduleId) } }));
        finishEdit();
        return;
    }

    insertModuleAndView (floorId, ampColumn + 1, secondId, settings.get());
    if (recordHistory)
        record (makeEntry ("ModulePlusAdded", { { "curFloorId", number (floorId) },
                                                { "curColumnId", number (ampColumn) },
                                                { "curModuleId", number (moduleId) },
                                                { "curSecondModuleId", number (secondId) } }));
    finishEdit();
}

void FloorController::insertViewRemovePlusCallback (const juce::String& message, bool recordHistory)
{
    if (! isAttached())
        return;
    const auto [floorId, column] = readPosition (message);
    auto* first = floorModel->getModule (floorId, column);
    auto* second = floorModel->getModule (floorId, column + 1);
    if (first == nullptr || second == nullptr)
        return;

    if (recordHistory)
    {
        auto entry = makeEntry ("ModulePlusRemoved", { { "oldFloorId", number (floorId) },
                                                       { "oldColumnId", number (column) },
                                                       { "oldModuleId", number (idOf (*first)) },
                                                       { "oldSecondColumnId", number (column + 1) },
                                                       { "oldSecondModuleId", number (idOf (*second)) } });
        // The left module's settings go in first, in the order of the columns. A module without a
        // filter state adds no child.
        for (auto* module : { first, second })
            if (auto filter = module->getFilterState())
                entry->addChildElement (filter.release());
        record (std::move (entry));
    }
    // Right before left: taking out the left one first would move the right one into its column,
    // and column + 1 would then name a different module or none.
    removeModuleAndView (floorId, column + 1);
    removeModuleAndView (floorId, column);
    finishEdit();
}

void FloorController::moduleViewControllerReplacePlusCallback (const juce::String& message, bool recordHistory,
                                                               const juce::XmlElement*)
{
    if (! isAttached())
        return;
    const auto [floorId, column, moduleId, secondId] = readPair (message);
    auto* old = floorModel->getModule (floorId, column);
    if (old == nullptr)
        return;

    // Worked out before anything changes, so a kind that is no amplifier can still take the plain
    // path. That path reads a message, so one is rebuilt with the same keys, such as " floorId:0
    // column:2 moduleId:7", and it does its own recording and finishEdit; doing them here as well
    // would record the edit twice.
    auto settings = getModulePlusPreset (moduleId, column + 1);
    if (settings == nullptr)
    {
        // Not an amplifier: a plain replace, with its own undo entry.
        moduleViewControllerReplaceCallback ("ModuleViewController replace floorId:" + number (floorId)
                                                 + " column:" + number (column) + " moduleId:" + number (moduleId),
                                             recordHistory, nullptr);
        return;
    }

    const int oldId = idOf (*old);
    auto oldFilter = old->getFilterState();
    if (replaceModuleAndView (floorId, column, moduleId, nullptr) == nullptr)
    {
        finishEdit();
        return;
    }
    insertModuleAndView (floorId, column + 1, secondId, settings.get());

    if (recordHistory)
    {
        auto entry = makeEntry ("ModulePlusReplaced", { { "curFloorId", number (floorId) },
                                                        { "curColumnId", number (column) },
                                                        { "curModuleId", number (moduleId) },
                                                        { "oldModuleId", number (oldId) },
                                                        { "curSecondModuleId", number (secondId) } });
        if (oldFilter != nullptr)
            entry->addChildElement (oldFilter.release());
        record (std::move (entry));
    }
    finishEdit();
}

void FloorController::moduleViewControllerRevertReplacePlusCallback (const juce::String& message, bool,
                                                                     const juce::XmlElement* stateElement)
{
    if (! isAttached())
        return;
    // Takes back a pair replace: moduleId is the kind to put back and stateElement its settings.
    // The message has the pair layout, so the second id is read along with the rest, though its
    // value is not needed.
    const auto [floorId, column, moduleId, secondId] = readPair (message);
    juce::ignoreUnused (secondId);
    if (floorModel->getModule (floorId, column) == nullptr || floorModel->getModule (floorId, column + 1) == nullptr)
        return;

    // The cabinet goes out first, then the old kind comes back into the amplifier's column. No
    // entry is written here, whatever the caller passes for recording.
    removeModuleAndView (floorId, column + 1);
    replaceModuleAndView (floorId, column, moduleId, stateElement);
    finishEdit();
}

//==============================================================================
namespace
{
// How a widget reports a change, which decides the keys its values follow and whether they are
// stored as number, boolean or text.
enum class ReportKind
{
    none,
    number,
    boolean,
    text,
    file,
    xyPad
};

ReportKind reportKindOf (const juce::String& tag)
{
    static const std::pair<const char*, ReportKind> kinds[] = {
        { "XYPadComponent", ReportKind::xyPad },
        { "TolvexKnob", ReportKind::number },
        { "TolvexHorizontalSlider", ReportKind::number },
        { "TolvexVerticalSlider", ReportKind::number },
        { "Tolvex2StateIntButton", ReportKind::number },
        { "PopupMenuNumber", ReportKind::number },
        { "RadioButtons", ReportKind::number },
        { "LabelNumber", ReportKind::number },
        { "Tolvex2StateButton", ReportKind::boolean },
        { "PopupMenuBool", ReportKind::boolean },
        { "TolvexTrueFalseArrangeView", ReportKind::boolean },
        { "ComboBoxCustom", ReportKind::text },
        { "ComboBoxLCCustom", ReportKind::text },
        { "LoadWavFile", ReportKind::file },
        { "LoadIRFile", ReportKind::file },
        { "LoadNAMFile", ReportKind::file },
    };
    for (const auto& [name, kind] : kinds)
        if (tag == name)
            return kind;
    return ReportKind::none;
}
} // namespace

// Writes the undo entry for a change a panel has made to one module; the values are only recorded
// here, not set. Each accepted report is recorded whatever the recording flag says, and each way
// out after the attachment check ends in checkUndoRedo.
void FloorController::moduleViewControllerAddHistoryCallback (const juce::String& message, bool,
                                                              const juce::XmlElement*)
{
    if (! isAttached())
        return;
    // The position comes first and then one change, for example " oldFloorId:0 oldColumnId:2
    // ParamChanged:TolvexKnob paramName:Level oldValue:3 curValue:5". The column ends with its
    // word, and what remains must begin with the space in front of "ParamChanged:" for the key
    // tests below.
    MessageFieldReader fields (message);
    const int floorId = fields.integer (" oldFloorId:", " oldColumnId:");
    const int column = fields.wordInteger (" oldColumnId:");
    const auto report = fields.remaining();

    // The panel has applied the change already; a report for a module that
    // is not there has nothing to undo.
    if (floorModel->getModule (floorId, column) == nullptr)
    {
        checkUndoRedo();
        return;
    }

    const juce::String macroKey (" MacroParamIndexChanged:"), paramKey (" ParamChanged:");
    // A macro index report has to come from MacroParameterIndexMenu. With any other sender it
    // fails the " ParamChanged:" test as well and is dropped.
    if (report.startsWith (macroKey) && report.substring (macroKey.length()).startsWith ("MacroParameterIndexMenu "))
    {
        MessageFieldReader menu (report.substring (macroKey.length()));
        const auto name = menu.text (" paramName:", " oldIndex:");
        const auto oldIndex = menu.text (" oldIndex:", " curIndex:");
        const auto newIndex = menu.rest (" curIndex:");

        auto entry = makeEntry ("MacroParamIndexChanged", { { "oldFloorId", number (floorId) },
                                                            { "oldColumnId", number (column) } });
        for (const auto& [side, index] : { std::pair { "OldMODULEMACROPARAMETERINDEX", oldIndex },
                                           std::pair { "NewMODULEMACROPARAMETERINDEX", newIndex } })
        {
            auto* value = entry->createNewChildElement (side)->createNewChildElement ("Value");
            value->setAttribute ("property", name);
            value->addTextElement (index);
        }
        record (std::move (entry));
        checkUndoRedo();
        return;
    }
    if (! report.startsWith (paramKey))
    {
        checkUndoRedo();
        return;
    }

    const auto widget = report.substring (paramKey.length());
    const auto tag = widget.upToFirstOccurrenceOf (" ", false, false);
    const auto kind = reportKindOf (tag);
    if (kind == ReportKind::none)
    {
        checkUndoRedo();
        return;
    }

    auto oldState = std::make_unique<juce::XmlElement> ("OldMODULESTATE");
    auto newState = std::make_unique<juce::XmlElement> ("NewMODULESTATE");
    MessageFieldReader values (widget);
    // Stays empty unless a file widget reports. At the end LoadWavFile updates lastWavFolder,
    // while LoadIRFile and LoadNAMFile share lastResponseFolder.
    juce::String folder;
    switch (kind)
    {
        // A pad changes two parameters at once, and both go into one entry so that they are undone
        // together. For X from 0.2 to 0.7 and Y from 0.5 to 0.1, the old state holds 0.2 and 0.5
        // and the new one 0.7 and 0.1.
        case ReportKind::xyPad:
        {
            const auto nameX = values.text (" paramName1:", " oldValueX:");
            const auto oldX = values.text (" oldValueX:", " curValueX:");
            const auto newX = values.text (" curValueX:", " paramName2:");
            const auto nameY = values.text (" paramName2:", " oldValueY:");
            const auto oldY = values.text (" oldValueY:", " curValueY:");
            const auto newY = values.rest (" curValueY:");
            StateXml::addValue (*oldState, nameX, "number", oldX);
            StateXml::addValue (*oldState, nameY, "number", oldY);
            StateXml::addValue (*newState, nameX, "number", newX);
            StateXml::addValue (*newState, nameY, "number", newY);
            break;
        }
        case ReportKind::number:
        case ReportKind::boolean:
        {
            const auto name = values.text (" paramName:", " oldValue:");
            const auto oldValue = values.text (" oldValue:", " curValue:");
            const auto newValue = values.rest (" curValue:");
            const char* type = kind == ReportKind::number ? "number" : "boolean";
            StateXml::addValue (*oldState, name, type, oldValue);
            StateXml::addValue (*newState, name, type, newValue);
            break;
        }
        case ReportKind::text:
        case ReportKind::file:
        {
            // A combo box's new text runs to the end of the message, so it may hold any
            // characters. A file widget's text stops at " setLastFolder path:", and the folder
            // after that key runs to the end instead.
            const auto name = values.text (" paramName:", " oldText:");
            const auto oldText = values.text (" oldText:", " curText:");
            const auto newText = kind == ReportKind::text ? values.rest (" curText:")
                                                          : values.text (" curText:", " setLastFolder path:");
            if (kind == ReportKind::file)
                folder = values.rest (" setLastFolder path:");
            StateXml::addText (*oldState, name, oldText);
            StateXml::addText (*newState, name, newText);
            break;
        }
        case ReportKind::none: break;
    }

    const bool arrangeView = tag == "TolvexTrueFalseArrangeView";
    auto entry = makeEntry ("ParamChanged", { { "oldFloorId", number (floorId) },
                                              { "oldColumnId", number (column) },
                                              { "needArrangeView", StateXml::formatBool (arrangeView) } });
    entry->addChildElement (oldState.release());
    entry->addChildElement (newState.release());
    record (std::move (entry));

    // The panel has set the value already, but a change of this widget also calls for a new
    // layout, so the views are arranged again here. The entry carries the same flag in
    // needArrangeView.
    if (arrangeView)
    {
        floorView->arrangeModule();
        floorView->animateModule();
        floorView->makeAllInsertToBack();
    }
    // A relative or empty text names no folder.
    if (kind == ReportKind::file && juce::File::isAbsolutePath (folder))
        (tag == "LoadWavFile" ? lastWavFolder : lastResponseFolder) = juce::File (folder);
    checkUndoRedo();
}

// Common path for putting stored values into a module: find it, apply, reload its panel. apply
// runs before this returns, so the callers' lambdas may hold the raw state pointer. Without a
// module or a state nothing changes and no panel is reloaded. No entry is written.
void FloorController::applyStoredState (const juce::String& message, const juce::XmlElement* stateElement,
                                        const std::function<void (ModuleModel&)>& apply)
{
    if (! isAttached())
        return;
    const auto [floorId, column] = readPosition (message);
    auto* module = floorModel->getModule (floorId, column);
    if (module == nullptr || stateElement == nullptr)
        return;
    apply (*module);
    reloadPanel (floorId, column);
    checkUndoRedo();
}

void FloorController::moduleViewControllerParamSetCallback (const juce::String& message, bool,
                                                            const juce::XmlElement* stateElement)
{
    applyStoredState (message, stateElement,
                      [this, stateElement] (ModuleModel& m) { m.readPresetElement (stateElement, this, true); });
}

void FloorController::moduleViewControllerMacroParamIndexSetCallback (const juce::String& message, bool,
                                                                      const juce::XmlElement* stateElement)
{
    applyStoredState (message, stateElement,
                      [stateElement] (ModuleModel& m) { m.readMacroParameterIndexElement (stateElement); });
}

//==============================================================================
namespace
{
struct ContainerFields
{
    int floorId, column;
};

// The position of the container a container message names.
ContainerFields readContainerPosition (MessageFieldReader& fields)
{
    // The two line ids are read only to get past them; callers ask the container for its own. The
    // reader comes in by reference, so the caller goes on from the end of the column, where the
    // path keys differ from message to message.
    fields.integer (" clear floorIdLine0:", " clear floorIdLine1:");
    fields.integer (" clear floorIdLine1:", " load floorId:");
    const int floorId = fields.integer (" load floorId:", " column:");
    return { floorId, fields.wordInteger (" column:") };
}

struct PresetPaths
{
    juce::String oldPath, newPath, fullPath;
};

// Splits "<old> newPresetPath:<new> fullPath:<full>". Any of the three may
// hold the other keys' text; the panel builds full as the preset folder's
// child at new, so the split taken is the first whose full path ends with
// new. Without one, each value ends at the first following key.
PresetPaths splitPresetPaths (const juce::String& tail)
{
    // For "A.xml newPresetPath:B.xml fullPath:/presets/B.xml" the keys are found at 5 and 25,
    // which gives "A.xml", "B.xml" and "/presets/B.xml"; the last ends with "B.xml", so this split
    // is returned at once.
    const juce::String newKey (" newPresetPath:"), fullKey (" fullPath:");
    PresetPaths first;
    bool haveFirst = false;
    for (int n = tail.indexOf (newKey); n >= 0; n = tail.indexOf (n + 1, newKey))
    {
        for (int f = tail.indexOf (n + newKey.length(), fullKey); f >= 0; f = tail.indexOf (f + 1, fullKey))
        {
            PresetPaths split { tail.substring (0, n), tail.substring (n + newKey.length(), f),
                                tail.substring (f + fullKey.length()) };
            // An empty new path would fit any full path, since every string ends with the empty
            // one, so it is not accepted as proof of a split.
            if (split.newPath.isNotEmpty() && split.fullPath.endsWith (split.newPath))
                return split;
            if (! haveFirst)
            {
                // The first pair tried has the earliest new key and the earliest full key after
                // it, which is the split to fall back on.
                first = split;
                haveFirst = true;
            }
        }
    }
    // All three paths are empty when no new key is followed by a full key; the load then finds no
    // absolute path and changes nothing.
    return first;
}
} // namespace

ModuleContainerModel* FloorController::containerAt (int floorId, int column) const
{
    auto* module = floorModel->getModule (floorId, column);
    // The cast holds only because isContainer is asked first. Callers get null both for an empty
    // column and for an ordinary module.
    return module != nullptr && module->isContainer() ? static_cast<ModuleContainerModel*> (module) : nullptr;
}

bool FloorController::applyContainerState (ModuleContainerModel& container, int floorId, int column,
                                           const juce::XmlElement& state, const juce::String& presetName)
{
    // Checks the element before anything is cleared: a foreign one changes nothing.
    if (! container.loadPreset (&state, this, presetName))
        return false;

    // Stays true only when both lines have no modules: 0 and 0 keep it, 0 and 2 make it false. The
    // counts come from the model, which already holds the new preset, while the view still has the
    // old line views until they are cleared here.
    bool empty = true;
    for (int line = 0; line < 2; ++line)
    {
        auto* floor = container.getFloor (line);
        floorView->clearModule (floor->getFloorId());
        empty = empty && floor->getModuleNum() == 0;
    }
    addLineViews (container);
    reloadPanel (floorId, column);
    if (empty)
    {
        floorView->arrangeModule();
        floorView->animateModule();
    }
    arrangeModelInputsOutputs();
    setInsertViewToBack();
    return true;
}

void FloorController::moduleContainerViewControllerLoadContainerPresetCallback (const juce::String& message,
                                                                                bool recordHistory,
                                                                                const juce::XmlElement* stateElement)
{
    if (! isAttached())
        return;
    MessageFieldReader fields (message);
    const auto position = readContainerPosition (fields);
    auto* container = containerAt (position.floorId, position.column);
    if (container == nullptr)
    {
        checkUndoRedo();
        return;
    }

    // Undo and redo pass the stored state with a message that has one " presetPath:" in place of
    // the three paths. No file is read and nothing is recorded.
    if (stateElement != nullptr)
    {
        applyContainerState (*container, position.floorId, position.column, *stateElement,
                             fields.rest (" presetPath:"));
        checkUndoRedo();
        return;
    }

    const auto paths = splitPresetPaths (fields.rest (" oldPresetPath:"));
    // Read and checked before the lines are cleared: a missing, oversized or
    // foreign file leaves the container as it is.
    std::unique_ptr<juce::XmlElement> root;
    if (juce::File::isAbsolutePath (paths.fullPath))
        root = ModuleContainerModel::readPresetFile (juce::File (paths.fullPath));
    if (root == nullptr)
    {
        checkUndoRedo();
        return;
    }

    // The lines cleared are always the container's own, whatever ids the message names.
    auto entry = makeEntry ("ContainerPresetChanged",
                            { { "floorIdLine0", number (container->getFloor (0)->getFloorId()) },
                              { "floorIdLine1", number (container->getFloor (1)->getFloorId()) },
                              { "curFloorId", number (position.floorId) },
                              { "curColumnId", number (position.column) },
                              { "oldPresetPath", paths.oldPath },
                              { "newPresetPath", paths.newPath } });
    auto before = container->getFilterState();
    // The load stands left of && so that it runs even with recording off. If it fails, the entry
    // made above is dropped with its pointer.
    if (applyContainerState (*container, position.floorId, position.column, *root, paths.newPath) && recordHistory)
    {
        entry->createNewChildElement ("OldContainerPreset")->addChildElement (before.release());
        entry->createNewChildElement ("NewContainerPreset")->addChildElement (container->getFilterState().release());
        record (std::move (entry));
    }
    checkUndoRedo();
}

void FloorController::moduleContainerViewControllerClearContainerPresetCallback (const juce::String& message,
                                                                                 bool recordHistory,
                                                                                 const juce::XmlElement* stateElement)
{
    if (! isAttached())
        return;
    MessageFieldReader fields (message);
    const auto position = readContainerPosition (fields);
    auto* container = containerAt (position.floorId, position.column);
    // Clears only on a live request: with recording off or with a stored state given, nothing
    // changes. The entry below is therefore recorded without another check.
    if (container == nullptr || ! recordHistory || stateElement != nullptr)
    {
        checkUndoRedo();
        return;
    }
    // The new path is always the initial preset's, so the old one ends at the last key.
    const auto oldPath = fields.textToLast (" oldPresetPath:", " newPresetPath:");
    const auto newPath = fields.rest (" newPresetPath:");

    auto entry = makeEntry ("ContainerPresetCleared",
                            { { "floorIdLine0", number (container->getFloor (0)->getFloorId()) },
                              { "floorIdLine1", number (container->getFloor (1)->getFloorId()) },
                              { "curFloorId", number (position.floorId) },
                              { "curColumnId", number (position.column) },
                              { "oldPresetPath", oldPath },
                              { "newPresetPath", newPath } });
    entry->createNewChildElement ("OldContainerPreset")->addChildElement (container->getFilterState().release());

    for (int line = 0; line < 2; ++line)
    {
        const int lineId = container->getFloor (line)->getFloorId();
        floorModel->clearModule (lineId);
        floorView->clearModule (lineId);
    }
    // Reset before the panel is reloaded and before the new state is read, so that both see the
    // container as the clear leaves it.
    container->resetMainPreset();
    reloadPanel (position.floorId, position.column);
    arrangeModelInputsOutputs();
    setInsertViewToBack();

    entry->createNewChildElement ("NewContainerPreset")->addChildElement (container->getFilterState().release());
    record (std::move (entry));
    checkUndoRedo();
}

//==============================================================================
std::unique_ptr<juce::XmlElement> FloorController::getModulePlusPreset (int ampId, int column)
{
    if (! isAmp (ampId))
        return nullptr;
    const auto& amp = *ModuleCatalogue::find (ampId);

    auto filter = std::make_unique<juce::XmlElement> ("FILTER");
    filter->setAttribute ("columnId", column);
    filter->createNewChildElement ("MODULEDESC")->setAttribute ("name", getModuleNameFromId (ModuleIds::cabinet));
    auto* state = filter->createNewChildElement ("MODULESTATE");
    StateXml::addValue (*state, "CabOnA", "boolean", "true");
    StateXml::addText (*state, "CabTypeA", amp.cabinet);
    StateXml::addText (*state, "MicTypeA", amp.microphone);
    StateXml::addValue (*state, "CabOnB", "boolean", "false");
    StateXml::addText (*state, "CabTypeB", {});
    StateXml::addText (*state, "MicTypeB", {});
    return filter;
}

int FloorController::getSubCategoryId (int id)
{
    const auto* kind = ModuleCatalogue::find (id);
    return kind != nullptr ? kind->replaceGroup : 0;
}

std::unique_ptr<juce::XmlElement> FloorController::getReplaceSettings (ModuleModel& old, int newId)
{
    // Settings carry over only within one replace group. Two kinds in group 0 have equal numbers
    // but no group, hence the separate test for 0.
    const int subCategory = getSubCategoryId (idOf (old));
    if (subCategory == 0 || subCategory != getSubCategoryId (newId))
        return nullptr;
    auto filter = old.getFilterState();
    if (filter == nullptr)
        return nullptr;

    // The new kind reads an element only when it carries its name.
    if (auto* desc = filter->getChildByName ("MODULEDESC"))
        desc->setAttribute ("name", getModuleNameFromId (newId));

    // The graphic equalizers name their parameters after their bands: the
    // values pass by position.
    if (subCategory == graphicEqualizers)
    {
        // Each row has nine names: the bypass, seven bands and the level. Position ties the rows
        // together: at position 3, FreqLevel400 of the first row becomes FreqLevel250 in the
        // second or FreqLevel400 in the third.
        static const char* const bandNames[3][9] = {
            { "OnBypass", "FreqLevel100", "FreqLevel200", "FreqLevel400", "FreqLevel800", "FreqLevel1.6k",
              "FreqLevel3.2k", "FreqLevel6.4k", "Level" },
            { "OnBypass", "FreqLevel62", "FreqLevel125", "FreqLevel250", "FreqLevel500", "FreqLevel1k", "FreqLevel2k",
              "FreqLevel4k", "Level" },
            { "OnBypass", "FreqLevel50", "FreqLevel120", "FreqLevel400", "FreqLevel500", "FreqLevel800",
              "FreqLevel4.5k", "FreqLevel10k", "Level" },
        };
        // Their rows in id order.
        size_t row = 0;
        // The row is the number of equalizer ids below newId: 0 for the lowest, 1 for the next, 2
        // for the third. The order in which the ids come does not matter. std::min keeps a fourth
        // kind on the last row instead of past the table.
        for (const int id : getAllModuleIds())
            if (id < newId && getSubCategoryId (id) == graphicEqualizers)
                ++row;
        const auto& names = bandNames[std::min (row, std::size (bandNames) - 1)];
        // Both sections are renamed by the same table, so a macro index and a value at the same
        // position end up under the same name. Only the property names change; the values stay as
        // they were.
        for (const char* tag : { "MODULEMACROPARAMETERINDEX", "MODULESTATE" })
        {
            if (auto* parent = filter->getChildByName (tag))
            {
                int position = 0;
                for (auto* child : parent->getChildIterator())
                {
                    // Relies on the children standing in table order; from the tenth on they get
                    // an empty property name.
                    child->setAttribute ("property", position < 9 ? names[position] : "");
                    ++position;
                }
            }
        }
    }
    return filter;
}

int FloorController::getClosestAmpModuleId (int floorId, int column) const
{
    // At the very start of the main floor nothing comes before. Without this return, column - 1
    // would be -1, the stop test below would never hold and the whole floor would be searched.
    if (floorModel == nullptr || (floorId == 0 && column == 0))
        return -1;

    // Each amplifier met overwrites the last, so on return it is the nearest one before the
    // position in visiting order, or -1 if there was none.
    int found = -1;
    auto visit = [&found] (ModuleModel& module) {
        if (const int id = idOf (module); isAmp (id))
            found = id;
    };

    // Line ids are counted along the main floor, two for each container: the first has 1 and 2,
    // the second 3 and 4. The floors' ids must follow the same order for floorId to match the
    // right line.
    int lineId = 1;
    for (int j = 0; j < floorModel->getModuleNum(); ++j)
    {
        auto* module = floorModel->getModule (j);
        if (! module->isContainer())
        {
            visit (*module);
        }
        else
        {
            for (int line = 0; line < 2; ++line, ++lineId)
            {
                if (column == 0 && floorId == lineId)
                    return found;
                auto* floor = module->getFloor (line);
                const int count = floor != nullptr ? floor->getModuleNum() : 0;
                // In the wanted line only modules before the column count; lines visited earlier
                // are searched whole. With column 2 in a line of five the end is 2, and column 9
                // is cut to 5.
                const int end = floorId == lineId ? std::min (column, count) : count;
                for (int k = 0; k < end; ++k)
                    visit (*floor->getModule (k));
                if (floorId == lineId)
                    return found;
            }
        }
        // Tested after the visit, so the module just left of the column still counts, with both
        // lines if it is a container. A column greater than the module count never meets the test,
        // and the search runs over the whole floor.
        if (floorId == 0 && j == column - 1)
            return found;
    }
    return found;
}
