/*
 * Turns text messages from the floor panels into edits of the floor model and its view, and into
 * history entries that describe them. The structural edits (insert, remove, move, duplicate)
 * change the model and view through the shared context, record an entry when asked to, and close
 * with finishEdit. Parameter reports change no module, because the panel has already applied the
 * value; they are only translated into entries holding the old and new state. Stored states take
 * the opposite path: they are applied to a module, its panel is reloaded, and nothing is recorded
 * here. Every message handler except the folder one does nothing while the context is not
 * attached.
 */
#include "plugin/controller/FloorEdits.h"

#include "plugin/controller/ActionMessageParts.h"
#include "plugin/controller/AmpCabinetEdits.h"
#include "plugin/controller/EditFields.h"
#include "plugin/documents/AppFolders.h"
#include "plugin/documents/StateXml.h"
#include "plugin/floor/ModuleCatalogue.h"
#include "plugin/floor/ModuleElements.h"

using namespace EditFields;

// Both folders start at the same place and later drift apart as files are loaded. controllerFiles
// is given the addresses of the two members, so entries in that list refer to this object's own
// fields.
FloorEdits::FloorEdits (ControllerContext& c, AmpCabinetEdits& cabinetPairs) : context (c), cabinets (cabinetPairs)
{
    // getChildFile only builds the path; it neither creates the folder nor checks that it exists.
    lastWavFolder = AppFolders::userMusicFolder().getChildFile ("Tolvex");
    lastResponseFolder = lastWavFolder;
    controllerFiles.add (&lastWavFolder);
    controllerFiles.add (&lastResponseFolder);
}

void FloorEdits::setLastWavFolderCallback (const juce::String& message)
{
    MessageFieldReader fields (message);
    // The path is the last field, so it is read to the end of the message and may contain spaces.
    const auto path = fields.rest (" path:");
    // A relative or empty text names no folder.
    if (juce::File::isAbsolutePath (path))
        lastWavFolder = juce::File (path);
}

//==============================================================================
void FloorEdits::insertViewInsertCallback (const juce::String& message, bool recordHistory,
                                           const juce::XmlElement* stateElement)
{
    if (! context.isAttached())
        return;
    const auto [floorId, column, moduleId] = readModule (message);

    // A given state takes priority over the module kind: a cabinet with a state goes through the
    // plain insert, and only a cabinet without one is left to the cabinet helper.
    ModuleModel* added;
    if (stateElement != nullptr)
        added = context.insertModuleAndView (floorId, column, moduleId, stateElement);
    else if (moduleId == ModuleIds::cabinet)
        added = cabinets.insertCabinet (floorId, column);
    else
        added = context.insertModuleAndView (floorId, column, moduleId, nullptr);

    // The entry stores the column where the module ended up, not the one the message asked for, so
    // the two may differ. A null result records nothing, yet finishEdit still runs.
    if (added != nullptr && recordHistory)
        context.record (makeEntry ("ModuleAdded", { { "curFloorId", number (floorId) },
                                                    { "curColumnId", number (added->place().column) },
                                                    { "curModuleId", number (moduleId) } }));
    context.finishEdit();
}

// The order matters: the entry needs the module's id and filter state, so it is built before the
// module is removed.
void FloorEdits::iconTrashViewRemoveCallback (const juce::String& message, bool recordHistory)
{
    if (! context.isAttached())
        return;
    const auto [floorId, column] = readPosition (message);
    auto* module = context.floorModel->getModule (floorId, column);
    if (module == nullptr)
        return;

    if (recordHistory)
    {
        auto entry = makeEntry ("ModuleRemoved", { { "oldFloorId", number (floorId) },
                                                   { "oldColumnId", number (column) },
                                                   { "oldModuleId", number (idOf (*module)) } });
        // The entry takes ownership of the released state. A module that yields no state is
        // recorded without that child.
        if (auto filter = module->getFilterState())
            entry->addChildElement (filter.release());
        context.record (std::move (entry));
    }
    context.removeModuleAndView (floorId, column);
    context.finishEdit();
}

void FloorEdits::insertViewMoveCallback (const juce::String& message, bool recordHistory)
{
    if (! context.isAttached())
        return;
    // Each field ends where the next key begins, so the keys must arrive in this order. The
    // leading space is part of the key: it keeps " column:" from matching inside " tocolumn:".
    MessageFieldReader fields (message);
    const int floorId = fields.integer (" floorId:", " column:");
    const int column = fields.integer (" column:", " tofloorId:");
    const int toFloorId = fields.integer (" tofloorId:", " tocolumn:");
    const int toGap = fields.restInteger (" tocolumn:");

    auto* module = context.floorModel->getModule (floorId, column);
    if (module == nullptr || context.floorModel->getFloor (toFloorId) == nullptr)
        return;

    context.floorModel->moveModule (floorId, column, toFloorId, toGap);
    // The model's answer is read back from the module itself. The move counts as done only if the
    // same object now sits at that column of the target floor.
    const int landed = module->place().column;
    // A floor that refuses the module (a container for a line) leaves it where it was.
    if (context.floorModel->getModule (toFloorId, landed) != module)
        return;

    // The gap that puts the module where it landed: the view moves the same
    // way, and undo can move it back even when the gap asked for was past
    // the end of the floor.
    const int gap = toFloorId == floorId && landed > column ? landed + 1 : landed;
    // On one floor, a module that went right from column 1 to column 2 gets gap 3, because its old
    // slot still counts as a gap. One that went left from 3 to 1 gets gap 1, and so does one that
    // lands in column 1 of another floor.
    context.floorView->moveModule (floorId, column, toFloorId, gap);

    // Here curColumnId holds the gap rather than the landing column, while oldColumnId is the
    // plain column the module left.
    if (recordHistory)
        context.record (makeEntry ("ModuleMoved", { { "curFloorId", number (toFloorId) },
                                                    { "curColumnId", number (gap) },
                                                    { "oldFloorId", number (floorId) },
                                                    { "oldColumnId", number (column) } }));
    context.finishEdit();
}

void FloorEdits::moduleViewControllerDuplicateCallback (const juce::String& message, bool recordHistory,
                                                        const juce::XmlElement*)
{
    if (! context.isAttached())
        return;
    const auto [floorId, column] = readPosition (message);
    auto* module = context.floorModel->getModule (floorId, column);
    if (module == nullptr)
        return;

    // A placeholder's kind has no id to make a copy from.
    const int moduleId = idOf (*module);
    // One snapshot serves twice: the insert reads it through a raw pointer, then the history entry
    // takes it over.
    auto filter = module->getFilterState();
    if (moduleId < 0 || filter == nullptr)
        return;

    // The insert stands on the left of the && so that it runs even when no history is wanted. The
    // copy goes directly to the right of its source.
    if (context.insertModuleAndView (floorId, column + 1, moduleId, filter.get()) != nullptr && recordHistory)
    {
        auto entry = makeEntry ("ModuleDuplicated", { { "curFloorId", number (floorId) },
                                                      { "toColumnId", number (column + 1) },
                                                      { "curModuleId", number (moduleId) } });
        // Ownership may be released only now, after the insert has used the state.
        entry->addChildElement (filter.release());
        context.record (std::move (entry));
    }
    context.finishEdit();
}

//==============================================================================
namespace
{
// Decides which fields a report carries and how its values are stored. number and boolean differ
// only in the type name written; file is text followed by a folder.
enum class ReportKind
{
    none,
    number,
    boolean,
    text,
    file,
    xyPad
};

// The match is exact and case-sensitive. An unlisted widget yields none, and its report is then
// dropped without an entry.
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

// The unnamed flag is ignored, so a usable report is recorded whatever its value. Each exit after
// the attachment check calls checkUndoRedo.
void FloorEdits::moduleViewControllerAddHistoryCallback (const juce::String& message, bool,
                                                         const juce::XmlElement*)
{
    if (! context.isAttached())
        return;
    MessageFieldReader fields (message);
    const int floorId = fields.integer (" oldFloorId:", " oldColumnId:");
    // The column is read as a single word because the key after it varies with the report. The
    // text left over must still begin with a space, since both report keys below do.
    const int column = fields.wordInteger (" oldColumnId:");
    const auto report = fields.remaining();

    // The panel has applied the change already; a report for a module that
    // is not there has nothing to undo.
    if (context.floorModel->getModule (floorId, column) == nullptr)
    {
        context.checkUndoRedo();
        return;
    }

    const juce::String macroKey (" MacroParamIndexChanged:"), paramKey (" ParamChanged:");
    if (report.startsWith (macroKey) && report.substring (macroKey.length()).startsWith ("MacroParameterIndexMenu "))
    {
        // For "MacroParameterIndexMenu paramName:Gain oldIndex:0 curIndex:3", the old side gets a
        // Value with property Gain and text 0, and the new side the same with text 3.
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
        context.record (std::move (entry));
        context.checkUndoRedo();
        return;
    }
    if (! report.startsWith (paramKey))
    {
        context.checkUndoRedo();
        return;
    }

    // The widget name runs to the first space: "TolvexKnob paramName:Drive oldValue:0.2
    // curValue:0.5" gives the tag TolvexKnob, hence a number, with 0.2 in the old state and 0.5 in
    // the new.
    const auto widget = report.substring (paramKey.length());
    const auto tag = widget.upToFirstOccurrenceOf (" ", false, false);
    const auto kind = reportKindOf (tag);
    if (kind == ReportKind::none)
    {
        context.checkUndoRedo();
        return;
    }

    auto oldState = std::make_unique<juce::XmlElement> ("OldMODULESTATE");
    auto newState = std::make_unique<juce::XmlElement> ("NewMODULESTATE");
    MessageFieldReader values (widget);
    // Stays empty except for file widgets. At the end LoadWavFile updates lastWavFolder, while
    // LoadIRFile and LoadNAMFile share lastResponseFolder.
    juce::String folder;
    switch (kind)
    {
        case ReportKind::xyPad:
        {
            // Both axes go into the same pair of states, so one history entry covers the whole pad
            // movement.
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
            const auto name = values.text (" paramName:", " oldText:");
            const auto oldText = values.text (" oldText:", " curText:");
            // A file report has the folder after the new text, so reading must stop at that key or
            // the folder would become part of the stored file name.
            const auto newText = kind == ReportKind::text ? values.rest (" curText:")
                                                          : values.text (" curText:", " setLastFolder path:");
            if (kind == ReportKind::file)
                folder = values.rest (" setLastFolder path:");
            StateXml::addText (*oldState, name, oldText);
            StateXml::addText (*newState, name, newText);
            break;
        }
        // This kind has already returned above; the case only completes the switch over the enum.
        case ReportKind::none: break;
    }

    // The flag is also stored in the entry, so whoever replays it can tell that the views need
    // arranging.
    const bool arrangeView = tag == "TolvexTrueFalseArrangeView";
    auto entry = makeEntry ("ParamChanged", { { "oldFloorId", number (floorId) },
                                              { "oldColumnId", number (column) },
                                              { "needArrangeView", StateXml::formatBool (arrangeView) } });
    entry->addChildElement (oldState.release());
    entry->addChildElement (newState.release());
    context.record (std::move (entry));

    if (arrangeView)
        context.arrangeViews();
    // A relative or empty text names no folder.
    if (kind == ReportKind::file && juce::File::isAbsolutePath (folder))
        (tag == "LoadWavFile" ? lastWavFolder : lastResponseFolder) = juce::File (folder);
    context.checkUndoRedo();
}

// Shared path for both setters below. The panel is reloaded after apply has run, so that it is
// rebuilt from the new values. A missing module or state leaves everything untouched.
void FloorEdits::applyStoredState (const juce::String& message, const juce::XmlElement* stateElement,
                                   const std::function<void (ModuleModel&)>& apply)
{
    if (! context.isAttached())
        return;
    const auto [floorId, column] = readPosition (message);
    auto* module = context.floorModel->getModule (floorId, column);
    if (module == nullptr || stateElement == nullptr)
        return;
    apply (*module);
    context.reloadPanel (floorId, column);
    context.checkUndoRedo();
}

void FloorEdits::moduleViewControllerParamSetCallback (const juce::String& message, bool,
                                                       const juce::XmlElement* stateElement)
{
    // The lambda holds the raw state pointer, which is fine because apply is called before
    // applyStoredState returns and is not kept.
    applyStoredState (message, stateElement,
                      [this, stateElement] (ModuleModel& m) { m.readPresetElement (stateElement, &context.listener, true); });
}

void FloorEdits::moduleViewControllerMacroParamIndexSetCallback (const juce::String& message, bool,
                                                                 const juce::XmlElement* stateElement)
{
    // Only the macro indexes are read from the element here, not a whole preset.
    applyStoredState (message, stateElement,
                      [stateElement] (ModuleModel& m) { ModuleElements::readMacroIndexes (m, stateElement); });
}

