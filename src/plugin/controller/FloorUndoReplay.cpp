#include "plugin/controller/FloorUndoReplay.h"

#include "plugin/controller/ActionMessageParts.h"
#include "plugin/controller/FloorController.h"
#include "plugin/documents/StateXml.h"

namespace
{
// Whole-number attribute i, as the controller wrote it.
int at (const juce::XmlElement& entry, int i)
{
    return MessageFieldReader::toInteger (StateXml::attributeAt (entry, i));
}

juce::String text (const juce::XmlElement& entry, int i)
{
    return StateXml::attributeAt (entry, i);
}

const juce::XmlElement* firstChildOf (const juce::XmlElement& entry, const char* tag)
{
    auto* side = entry.getChildByName (tag);
    return side != nullptr ? side->getFirstChildElement() : nullptr;
}

juce::String position (const char* head, int floorId, int column)
{
    return juce::String (head) + "floorId:" + juce::String (floorId) + " column:" + juce::String (column);
}

juce::String withModule (const char* head, int floorId, int column, int moduleId)
{
    return position (head, floorId, column) + " moduleId:" + juce::String (moduleId);
}

juce::String withSecond (const char* head, int floorId, int column, int moduleId, int secondId)
{
    return withModule (head, floorId, column, moduleId) + " secondmoduleId:" + juce::String (secondId);
}

void remove (FloorController& c, int floorId, int column)
{
    c.iconTrashViewRemoveCallback (position ("IconTrashView remove ", floorId, column), false);
}

void insert (FloorController& c, int floorId, int column, int moduleId, const juce::XmlElement* state)
{
    c.insertViewInsertCallback (withModule ("InsertView insert ", floorId, column, moduleId), false, state);
}

void replace (FloorController& c, int floorId, int column, int moduleId, const juce::XmlElement* state)
{
    c.moduleViewControllerReplaceCallback (withModule ("ModuleViewController replace ", floorId, column, moduleId),
                                           false, state);
}

void setParameters (FloorController& c, const juce::XmlElement& entry, const char* side)
{
    c.moduleViewControllerParamSetCallback (position ("ParamSet ", at (entry, 0), at (entry, 1)), false,
                                            firstChildOf (entry, side));
    if (text (entry, 2) == "true")
        c.actionListenerCallback ("ModuleContainerViewController arrangeModuleView");
}

void setMacroIndexes (FloorController& c, const juce::XmlElement& entry, const char* side)
{
    c.moduleViewControllerMacroParamIndexSetCallback (position ("MacroParamIndexSet ", at (entry, 0), at (entry, 1)),
                                                      false, firstChildOf (entry, side));
}

void loadContainer (FloorController& c, const juce::XmlElement& entry, const char* side, int pathIndex)
{
    auto* state = firstChildOf (entry, side);
    if (state == nullptr)
        return;
    const auto message = "ModuleContainerViewController loadContainerPreset clear floorIdLine0:" + juce::String (at (entry, 0))
                         + " clear floorIdLine1:" + juce::String (at (entry, 1)) + " load floorId:"
                         + juce::String (at (entry, 2)) + " column:" + juce::String (at (entry, 3))
                         + " presetPath:" + text (entry, pathIndex);
    c.moduleContainerViewControllerLoadContainerPresetCallback (message, false, state);
}

// An amplifier removed with its cabinet: both come back with their states.
void insertPair (FloorController& c, const juce::XmlElement& entry)
{
    const juce::XmlElement* states[2] = {};
    int n = 0;
    for (auto* child : entry.getChildWithTagNameIterator ("FILTER"))
        if (n < 2)
            states[n++] = child;
    const int floorId = at (entry, 0), column = at (entry, 1);
    insert (c, floorId, column, at (entry, 2), states[0]);
    insert (c, floorId, at (entry, 3), at (entry, 4), states[1]);
}

bool isContainerEntry (const juce::XmlElement& entry)
{
    return entry.hasTagName ("ContainerPresetChanged") || entry.hasTagName ("ContainerPresetCleared");
}
} // namespace

namespace FloorUndoReplay
{
bool undo (FloorController& c, const juce::XmlElement& e)
{
    if (e.hasTagName ("ModuleMoved"))
    {
        const int toFloor = at (e, 0), gap = at (e, 1), fromFloor = at (e, 2), fromColumn = at (e, 3);
        // After a move to the right on one floor the module stands at the gap
        // minus one, and going back right needs the gap after its old place.
        int column = gap, backGap = fromColumn;
        if (toFloor == fromFloor)
        {
            if (fromColumn < gap)
                column = gap - 1;
            else if (gap < fromColumn)
                backGap = fromColumn + 1;
        }
        c.insertViewMoveCallback (position ("InsertView move ", toFloor, column) + " tofloorId:" + juce::String (fromFloor)
                                      + " tocolumn:" + juce::String (backGap),
                                  false);
    }
    else if (e.hasTagName ("ModuleAdded"))
        remove (c, at (e, 0), at (e, 1));
    else if (e.hasTagName ("ModuleDuplicated"))
        remove (c, at (e, 0), at (e, 1));
    else if (e.hasTagName ("ModulePlusAdded"))
        c.insertViewRemovePlusCallback (position ("InsertView removePlus ", at (e, 0), at (e, 1)), false);
    else if (e.hasTagName ("ModuleReplaced"))
        replace (c, at (e, 0), at (e, 1), at (e, 3), e.getChildByName ("FILTER"));
    else if (e.hasTagName ("ModulePlusReplaced"))
        c.moduleViewControllerRevertReplacePlusCallback (
            withSecond ("ModuleViewController revertReplacePlus ", at (e, 0), at (e, 1), at (e, 3), at (e, 4)), false,
            e.getChildByName ("FILTER"));
    else if (e.hasTagName ("ModuleRemoved"))
        insert (c, at (e, 0), at (e, 1), at (e, 2), e.getChildByName ("FILTER"));
    else if (e.hasTagName ("ModulePlusRemoved"))
        insertPair (c, e);
    else if (e.hasTagName ("ParamChanged"))
        setParameters (c, e, "OldMODULESTATE");
    else if (e.hasTagName ("MacroParamIndexChanged"))
        setMacroIndexes (c, e, "OldMODULEMACROPARAMETERINDEX");
    else if (isContainerEntry (e))
        loadContainer (c, e, "OldContainerPreset", 4);
    else
        return false;
    return true;
}

bool redo (FloorController& c, const juce::XmlElement& e)
{
    if (e.hasTagName ("ModuleMoved"))
        c.insertViewMoveCallback (position ("InsertView move ", at (e, 2), at (e, 3)) + " tofloorId:"
                                      + juce::String (at (e, 0)) + " tocolumn:" + juce::String (at (e, 1)),
                                  false);
    else if (e.hasTagName ("ModuleAdded"))
        insert (c, at (e, 0), at (e, 1), at (e, 2), nullptr);
    else if (e.hasTagName ("ModuleDuplicated"))
        insert (c, at (e, 0), at (e, 1), at (e, 2), e.getChildByName ("FILTER"));
    else if (e.hasTagName ("ModulePlusAdded"))
        c.insertViewInsertPlusCallback (withSecond ("InsertView insertPlus ", at (e, 0), at (e, 1), at (e, 2), at (e, 3)),
                                        false, nullptr);
    else if (e.hasTagName ("ModuleReplaced"))
        replace (c, at (e, 0), at (e, 1), at (e, 2), nullptr);
    else if (e.hasTagName ("ModulePlusReplaced"))
        c.moduleViewControllerReplacePlusCallback (
            withSecond ("ModuleViewController replacePlus ", at (e, 0), at (e, 1), at (e, 2), at (e, 4)), false, nullptr);
    else if (e.hasTagName ("ModuleRemoved"))
        remove (c, at (e, 0), at (e, 1));
    else if (e.hasTagName ("ModulePlusRemoved"))
        c.insertViewRemovePlusCallback (position ("InsertView removePlus ", at (e, 0), at (e, 1)), false);
    else if (e.hasTagName ("ParamChanged"))
        setParameters (c, e, "NewMODULESTATE");
    else if (e.hasTagName ("MacroParamIndexChanged"))
        setMacroIndexes (c, e, "NewMODULEMACROPARAMETERINDEX");
    else if (isContainerEntry (e))
        loadContainer (c, e, "NewContainerPreset", 5);
    else
        return false;
    return true;
}
} // namespace FloorUndoReplay
