// The window's undo entries and their replay: what each history message
// records, the exact controller calls each undo and redo makes, and the
// steps that must leave the history where it was.
#include "editor/EditorHistory.h"
#include "plugin/controller/FloorController.h"
#include "plugin/documents/StateXml.h"
#include "plugin/floor/FloorTreeOrder.h"
#include "support/plugin/FloorTestSupport.h"
#include "support/plugin/ProcessorTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
using Log = std::vector<std::string>;

// "Value:Gain=0.10000", "FILTER", or "-" for none.
std::string describe (const juce::XmlElement* element)
{
    // Replay calls without an element pass null, so that has to have a readable form in the log.
    if (element == nullptr)
        return "-";
    auto text = element->getTagName();
    // Only elements with a property are spelled out. A FILTER or CONTAINER appears by tag alone,
    // which keeps the expected logs short but means that its content is not compared there.
    if (element->hasAttribute ("property"))
        text << ":" << element->getStringAttribute ("property") << "=" << element->getAllSubText();
    return text.toStdString();
}

// Writes down every controller operation the replay calls, and does nothing.
class RecordingController : public FloorController
{
public:
    // Keeps a reference, so the log must be created before this controller and outlive it.
    explicit RecordingController (Log& l) : log (l) {}

    // Builds one line of the form op|message|record or norecord|element. A replayed step has to
    // show norecord, since a recorded one would add an entry to the history while it is being
    // walked.
    void call (const char* op, const juce::String& message, bool flag, const juce::XmlElement* element)
    {
        log.push_back (std::string (op) + "|" + message.toStdString() + "|" + (flag ? "record" : "norecord") + "|"
                       + describe (element));
    }

    void insertViewInsertCallback (const juce::String& m, bool r, const juce::XmlElement* e) override { call ("insert", m, r, e); }
    void insertViewInsertPlusCallback (const juce::String& m, bool r, const juce::XmlElement* e) override { call ("insertPlus", m, r, e); }
    // This call, the move and the remove take no element, so null is passed on and their lines end
    // in "-".
    void insertViewRemovePlusCallback (const juce::String& m, bool r) override { call ("removePlus", m, r, nullptr); }
    void insertViewMoveCallback (const juce::String& m, bool r) override { call ("move", m, r, nullptr); }
    void iconTrashViewRemoveCallback (const juce::String& m, bool r) override { call ("remove", m, r, nullptr); }
    void moduleViewControllerReplaceCallback (const juce::String& m, bool r, const juce::XmlElement* e) override { call ("replace", m, r, e); }
    void moduleViewControllerReplacePlusCallback (const juce::String& m, bool r, const juce::XmlElement* e) override { call ("replacePlus", m, r, e); }
    void moduleViewControllerRevertReplacePlusCallback (const juce::String& m, bool r, const juce::XmlElement* e) override { call ("revertReplacePlus", m, r, e); }
    void moduleViewControllerParamSetCallback (const juce::String& m, bool r, const juce::XmlElement* e) override { call ("paramSet", m, r, e); }
    void moduleViewControllerMacroParamIndexSetCallback (const juce::String& m, bool r, const juce::XmlElement* e) override { call ("macroIndexSet", m, r, e); }
    void moduleContainerViewControllerLoadContainerPresetCallback (const juce::String& m, bool r, const juce::XmlElement* e) override { call ("loadContainer", m, r, e); }
    // Plain messages get their own prefix, so a log tells a direct call from a message the
    // controller would have to interpret.
    void actionListenerCallback (const juce::String& m) override { log.push_back ("message|" + m.toStdString()); }
    void clearModules() override
    {
        log.push_back ("clearModules");
        // The floor is null unless a test sets it. The main preset test needs the real clearing,
        // because it compares the whole written document after each step and modules left over
        // from the other side would show up in it.
        if (floor != nullptr)
            floor->clearModule (0);
    }
    void loadView() override { log.push_back ("loadView"); }
    void setInsertViewToBack() override { log.push_back ("setInsertViewToBack"); }
    void arrangeModelInputsOutputs() override { log.push_back ("arrangeModelInputsOutputs"); }

    Log& log;
    // Cleared by clearModules when set, as the real controller clears its floor.
    FloorModel* floor = nullptr;
};

// Stands for the editor window as the history sees it. It logs the reloads it is asked for and
// keeps the live edit flag, so the history gets a true answer when it asks whether the mode is on.
class RecordingWindow : public EditorHistory::Window
{
public:
    explicit RecordingWindow (Log& l) : log (l) {}

    // Counted and not logged: the expected logs are compared whole, and a line for each button
    // refresh would have to appear in all of them.
    void checkUndoRedoAvailable() override { ++buttonChecks; }
    void loadLiveSwitchNames() override { log.push_back ("window|loadLiveSwitchNames"); }
    void loadMacroParameterNames() override { log.push_back ("window|loadMacroParameterNames"); }
    void loadOtherMidiAddress() override { log.push_back ("window|loadOtherMidiAddress"); }
    void loadMainParametersState() override { log.push_back ("window|loadMainParametersState"); }
    void showMidiSettings() override { log.push_back ("window|showMidiSettings"); }
    bool isLiveEditOn() override { return liveEditOn; }
    void openLiveEditMode (int scene) override
    {
        // The flag has to follow the call, because later recorders ask for it to decide whether a
        // scene click or name change is kept.
        liveEditOn = true;
        log.push_back ("window|openLiveEditMode " + std::to_string (scene));
    }
    void closeLiveEditMode() override
    {
        liveEditOn = false;
        log.push_back ("window|closeLiveEditMode");
    }

    Log& log;
    // Tests may set this directly to be in live edit mode without an opening entry in the history.
    bool liveEditOn = false;
    int buttonChecks = 0;
};

// A processor and the editor's history on a recording controller and window.
struct HistoryFixture
{
    // Members are built in this order and destroyed in reverse. The log comes before the
    // controller and window that refer to it, and the history comes last because it uses the
    // processor, the controller and the window.
    ProcessorFixture fixture;
    Log log;
    RecordingController controller { log };
    RecordingWindow window { log };
    EditorHistory history { *fixture, controller, window };

    QuorvelOneV2PluginAudioProcessor& processor() { return *fixture; }
    // A history message as the window hands it on; only its own recorder takes it.
    void send (const juce::String& message)
    {
        // The message is offered to all four recorders in turn. A message taken by two of them
        // would leave two entries, which the tests catch by asserting that there is exactly one.
        history.recordMacroChange (message);
        history.recordSwitchTypeOrName (message);
        history.recordLiveEdit (message);
        history.recordMainParameter (message);
    }

    const UndoHistory& entries() { return fixture->getHistory().getUndoHistory(); }
    // The cursor stands behind the last applied entry, so that entry is at cursor - 1. Call this
    // only when something has been recorded and not undone; with the cursor at 0 the index would
    // be -1.
    const juce::XmlElement* last() { return entries().getEntry (entries().getCursor() - 1); }

    // Puts an entry straight into the history without passing a recorder, for kinds that no window
    // message creates and for entries that are incomplete on purpose.
    void add (const juce::String& xml) { processor().getHistory().addXmlHistory (juce::parseXML (xml), true); }

    // The log of one undo or redo.
    Log step (bool undo)
    {
        // Clearing first leaves only the calls of this one step. The log is returned as a copy, so
        // the next step does not change a result that is still being compared.
        log.clear();
        undo ? history.undo() : history.redo();
        return log;
    }

    // Modules on the processor's main floor, wired to the recording controller.
    void addModules (std::initializer_list<int> ids)
    {
        // Modules go to floor 0 in the order of the list. The scene helpers below rely on that
        // order when they hand out on values.
        for (int id : ids)
            processor().getMainFloor().addModule (0, id, &controller);
    }
};
} // namespace

//==============================================================================
// The rule for message values as the window's history messages use it.
TEST (EditorHistoryMessages, ValuesAreCutAtTheNextExpectedKey)
{
    struct Case
    {
        const char* message;
        const char* tag;
        const char* property;
        const char* oldValue;
        const char* newValue;
    };
    // Each value runs from its own key to the next key expected after it. Take the second row:
    // paramName is expected to end at oldValue, which is missing, so both the property and the old
    // value come out empty, while curValue has no follower and still gives 0.7. In the fourth row
    // CURVALUE is found as a key and gives 0.7, but the old value in front of it ends only at the
    // exact spelling and is therefore empty.
    const Case cases[] = {
        { "TolvexKnob paramName:InputVolume oldValue:0.20000 curValue:0.70000", "MainParamChanged", "InputVolume",
          "0.20000", "0.70000" },
        // The next key missing: the value before it is empty.
        { "TolvexKnob paramName:InputVolume curValue:0.7", "MainParamChanged", "", "", "0.7" },
        { "TolvexKnob paramName:InputVolume oldValue:0.2", "MainParamChanged", "InputVolume", "", "" },
        // Keys are found in any letter case; the cut before the next key is exact.
        { "TolvexKnob PARAMNAME:InputVolume oldValue:0.2 CURVALUE:0.7", "MainParamChanged", "InputVolume", "", "0.7" },
        // The last value runs to the end, spaces and key texts included.
        { "TolvexMacroName paramChanged paramName:MacroToggleName1 oldValue:Old curValue:New name oldValue: x",
          "MacroNameChanged", "MacroToggleName1", "Old", "New name oldValue: x" },
        // A value never comes from inside an earlier one.
        { "TolvexMacroName paramChanged paramName:LiveSwitchName1 oldValue:a paramName:b curValue:c",
          "MacroNameChanged", "LiveSwitchName1", "a paramName:b", "c" },
        { "PopupMenuNumber paramName:InputChannel oldValue:0 curValue:3", "MainParamChanged", "InputChannel", "0", "3" },
        { "LabelNumber paramName:BPM oldValue:120 curValue:98.5", "MainParamChanged", "BPM", "120", "98.5" },
        { "Tolvex2StateButton paramName:LimiterOn oldValue:false curValue:true", "MainParamChanged", "LimiterOn",
          "false", "true" },
        { "TolvexMacroSwitchRadio paramChanged paramName:MacroSwitchType oldValue:0 curValue:2", "LiveSwitchChanged",
          "MacroSwitchType", "0", "2" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.message);
        // A new fixture for each row starts from an empty history, so the count of one below
        // belongs to this message alone.
        HistoryFixture f;
        f.send (c.message);
        ASSERT_EQ (f.entries().getNumEntries(), 1);
        const auto* entry = f.last();
        EXPECT_EQ (entry->getTagName(), c.tag);
        // Each side holds a single value element here. The property is read from the old side
        // only; the test of whole layouts below covers it on both.
        const auto* oldSide = entry->getChildByName ("OldProperties")->getFirstChildElement();
        const auto* newSide = entry->getChildByName ("NewProperties")->getFirstChildElement();
        EXPECT_EQ (oldSide->getStringAttribute ("property"), c.property);
        EXPECT_EQ (oldSide->getAllSubText(), c.oldValue);
        EXPECT_EQ (newSide->getAllSubText(), c.newValue);
    }
}

TEST (EditorHistoryMessages, EntryLayoutsAndHostNotice)
{
    struct Case
    {
        const char* message;
        const char* xml; // the whole entry, or "" for none
        bool notifiesHost;
    };
    // The sender decides the type that is written: knobs give number, buttons boolean and names a
    // Text element. The switch type is written as boolean although its values are numbers such as
    // 0 and 2. A macro entry gets a ParamNum element even with no parameters to list, and a listed
    // parameter is kept even if its old and new values are equal, as in the toggle row with true
    // on both sides.
    const Case cases[] = {
        { "TolvexKnob paramName:OutputVolume oldValue:0.5 curValue:0.25",
          "<MainParamChanged><OldProperties><Value property=\"OutputVolume\" type=\"number\">0.5</Value></OldProperties>"
          "<NewProperties><Value property=\"OutputVolume\" type=\"number\">0.25</Value></NewProperties></MainParamChanged>",
          false },
        { "Tolvex2StateButton paramName:OnBypass oldValue:true curValue:false",
          "<MainParamChanged><OldProperties><Value property=\"OnBypass\" type=\"boolean\">true</Value></OldProperties>"
          "<NewProperties><Value property=\"OnBypass\" type=\"boolean\">false</Value></NewProperties></MainParamChanged>",
          false },
        { "TolvexMacroSwitchRadio paramChanged paramName:MacroSwitchType oldValue:1 curValue:0",
          "<LiveSwitchChanged><OldProperties><Value property=\"MacroSwitchType\" type=\"boolean\">1</Value></OldProperties>"
          "<NewProperties><Value property=\"MacroSwitchType\" type=\"boolean\">0</Value></NewProperties></LiveSwitchChanged>",
          false },
        { "TolvexMacroName paramChanged paramName:MacroParameterName1 oldValue:Exp. 1 curValue:Wah amount",
          "<MacroNameChanged><OldProperties><Text property=\"MacroParameterName1\" type=\"text\">Exp. 1</Text></OldProperties>"
          "<NewProperties><Text property=\"MacroParameterName1\" type=\"text\">Wah amount</Text></NewProperties></MacroNameChanged>",
          true },
        { "TolvexMacroParameterKnob paramChanged paramName:MacroParameter1 oldValue:0.10000 curValue:0.90000 paramNum:0 ",
          "<MacroParamChanged><OldProperties><Value property=\"MacroParameter1\" type=\"number\">0.10000</Value></OldProperties>"
          "<NewProperties><Value property=\"MacroParameter1\" type=\"number\">0.90000</Value></NewProperties>"
          "<ParamNum paramNum=\"0\"/></MacroParamChanged>",
          false },
        { "Tolvex2StateMacroToggleButton paramChanged paramName:MacroToggle3 oldValue:false curValue:true paramNum:1 "
          "oldFloorId:1 oldColumnId:0 paramName:On oldValue:true curValue:true ",
          "<MacroParamChanged><OldProperties><Value property=\"MacroToggle3\" type=\"boolean\">false</Value></OldProperties>"
          "<NewProperties><Value property=\"MacroToggle3\" type=\"boolean\">true</Value></NewProperties>"
          "<ParamNum paramNum=\"1\"><ParamChanged oldFloorId=\"1\" oldColumnId=\"0\" needArrangeView=\"false\">"
          "<OldMODULESTATE><Value property=\"On\" type=\"boolean\">true</Value></OldMODULESTATE>"
          "<NewMODULESTATE><Value property=\"On\" type=\"boolean\">true</Value></NewMODULESTATE></ParamChanged></ParamNum>"
          "</MacroParamChanged>",
          false },
        // The first word decides: a knob's name further on records nothing.
        { "GlobalComponent TolvexKnob paramName:InputVolume oldValue:0 curValue:1", "", false },
        { "Tolvex2StateLiveEditButton somethingElse", "", false },
        { "", "", false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.message);
        HistoryFixture f;
        // The dummy parameter is what the host is nudged with, so its value is noted first and
        // only the difference is judged.
        const float dummy = f.processor().getHostParameters().getParameterFromIndex (HostParameters::dummyParameter);
        f.send (c.message);
        // An empty text marks a message that must not be recorded. The remaining checks need an
        // entry and are skipped.
        if (juce::String (c.xml).isEmpty())
        {
            EXPECT_EQ (f.entries().getNumEntries(), 0);
            continue;
        }
        ASSERT_EQ (f.entries().getNumEntries(), 1);
        // With false the order of attributes counts too, so this compares the layout strictly. The
        // entry is printed on one line when it differs.
        EXPECT_TRUE (f.last()->isEquivalentTo (juce::parseXML (c.xml).get(), false))
            << f.last()->toString (juce::XmlElement::TextFormat().singleLine());
        // Of these kinds only a name change moves the dummy parameter, by one step of 0.0001. The
        // others must leave it where it was.
        EXPECT_NEAR (f.processor().getHostParameters().getParameterFromIndex (HostParameters::dummyParameter) - dummy,
                     c.notifiesHost ? 0.0001f : 0.0f, 1e-6f);
        // One entry asks for one refresh of the undo and redo buttons, although four recorders
        // were given the message.
        EXPECT_EQ (f.window.buttonChecks, 1);
    }
}

TEST (EditorHistoryMessages, SceneClickRecordsOneBooleanRecordPerModule)
{
    HistoryFixture f;
    // The head ends with paramNum:3, and three groups of fields follow it, one for each module.
    // The keys paramName, oldValue and curValue appear in the head and again in each group, so the
    // recorder has to keep its place in the text and not search from the start.
    const auto message = juce::String ("Tolvex2StateLiveButtonRadio paramChanged paramName:LiveSwitchController oldValue:0 "
                                       "curValue:3 paramNum:3")
                         + " oldFloorId:0 oldColumnId:0 paramName:OnBypass oldValue:true curValue:false"
                         + " oldFloorId:0 oldColumnId:1 paramName:OnBypass oldValue:false curValue:false"
                         + " oldFloorId:1 oldColumnId:0 paramName:OnBypass oldValue:true curValue:true ";
    f.send (message);
    ASSERT_EQ (f.entries().getNumEntries(), 1);
    const auto* records = f.last()->getChildByName ("ParamNum");
    ASSERT_NE (records, nullptr);
    EXPECT_EQ (records->getIntAttribute ("paramNum"), 3);
    ASSERT_EQ (records->getNumChildElements(), 3);
    // Each row gives floor, column, old value and new value. The second module is off before and
    // after, and it must be recorded all the same.
    const char* expected[][4] = { { "0", "0", "true", "false" }, { "0", "1", "false", "false" }, { "1", "0", "true", "true" } };
    for (int i = 0; i < 3; ++i)
    {
        const auto* change = records->getChildElement (i);
        EXPECT_EQ (change->getStringAttribute ("oldFloorId"), expected[i][0]);
        EXPECT_EQ (change->getStringAttribute ("oldColumnId"), expected[i][1]);
        EXPECT_EQ (change->getStringAttribute ("needArrangeView"), "false");
        const auto* oldValue = change->getChildByName ("OldMODULESTATE")->getFirstChildElement();
        EXPECT_EQ (oldValue->getStringAttribute ("type"), "boolean");
        EXPECT_EQ (oldValue->getAllSubText(), expected[i][2]);
        EXPECT_EQ (change->getChildByName ("NewMODULESTATE")->getFirstChildElement()->getAllSubText(), expected[i][3]);
    }
    // The head keeps its own type: the scene is a number.
    EXPECT_EQ (f.last()->getChildByName ("OldProperties")->getFirstChildElement()->getStringAttribute ("type"), "number");

    // In live edit mode scene clicks and names record nothing.
    f.window.liveEditOn = true;
    f.send (message);
    f.send ("TolvexMacroName paramChanged paramName:LiveSwitchName1 oldValue:A curValue:Verse");
    EXPECT_EQ (f.entries().getNumEntries(), 1);
    // Macro knobs still do.
    f.send ("TolvexMacroParameterKnob paramChanged paramName:MacroParameter2 oldValue:0 curValue:1 paramNum:0 ");
    EXPECT_EQ (f.entries().getNumEntries(), 2);
}

TEST (EditorHistoryMessages, MacroRecordsReadOnlyWhatTheTextHolds)
{
    struct Case
    {
        const char* text;
        int records;
    };
    // The number of records is the smaller of what paramNum claims and what the text really holds,
    // and not below zero. A claim of 2 with one group gives 1, a claim of 1 with two groups gives
    // 1, and -4 gives 0. The very large claim does not fit an int and must still end at the one
    // group that is there, without a long loop.
    const Case cases[] = {
        { " paramNum:0 ", 0 },
        { " paramNum:-4 oldFloorId:0 oldColumnId:0 paramName:A oldValue:1 curValue:0 ", 0 },
        { " paramNum:2 oldFloorId:0 oldColumnId:0 paramName:A oldValue:1 curValue:0 ", 1 },
        { " paramNum:999999999999 oldFloorId:0 oldColumnId:0 paramName:A oldValue:1 curValue:0 ", 1 },
        { " paramNum:1 oldFloorId:0 oldColumnId:0 paramName:A oldValue:1 curValue:0 oldFloorId:1 oldColumnId:0 "
          "paramName:B oldValue:1 curValue:0 ",
          1 },
        { "", 0 },
    };
    for (const auto& c : cases)
    {
        auto element = EditorHistory::createMacroParamChildElement (c.text, "number");
        EXPECT_EQ (element->getNumChildElements(), c.records) << c.text;
        // The attribute states the records that were really made and not the claim in the text, so
        // whoever reads the element can rely on it matching the children.
        EXPECT_EQ (element->getIntAttribute ("paramNum"), c.records) << c.text;
    }
}

//==============================================================================
// Every entry kind: record, undo, redo, and the calls each replay makes.
TEST (EditorHistoryReplay, EveryEntryKindCallsTheController)
{
    struct Case
    {
        const char* name;
        // An entry as text, or a history message sent to the window.
        const char* entryOrMessage;
        // Complete logs of one step, compared whole, so an extra, missing or reordered call fails.
        // An empty log means that the step asks nothing of the controller and no reload of the
        // window.
        Log undo, redo;
    };
    // Move columns are insertion points, counted before the module is taken out. Moving from 1 to
    // 4 on one floor therefore ends at column 3, and the undo moves from 3 to 1. Moving from 3 to
    // 1 ends at 1, and the undo must aim at 4, because taking the module out of column 1 shifts
    // the rest down by one. Between two floors nothing shifts, so the numbers are just swapped.
    const Case cases[] = {
        { "move right on one floor",
          "<ModuleMoved curFloorId=\"0\" curColumnId=\"4\" oldFloorId=\"0\" oldColumnId=\"1\"/>",
          { "move|InsertView move floorId:0 column:3 tofloorId:0 tocolumn:1|norecord|-" },
          { "move|InsertView move floorId:0 column:1 tofloorId:0 tocolumn:4|norecord|-" } },
        { "move left on one floor",
          "<ModuleMoved curFloorId=\"0\" curColumnId=\"1\" oldFloorId=\"0\" oldColumnId=\"3\"/>",
          { "move|InsertView move floorId:0 column:1 tofloorId:0 tocolumn:4|norecord|-" },
          { "move|InsertView move floorId:0 column:3 tofloorId:0 tocolumn:1|norecord|-" } },
        { "move to a line",
          "<ModuleMoved curFloorId=\"2\" curColumnId=\"0\" oldFloorId=\"0\" oldColumnId=\"3\"/>",
          { "move|InsertView move floorId:2 column:0 tofloorId:0 tocolumn:3|norecord|-" },
          { "move|InsertView move floorId:0 column:3 tofloorId:2 tocolumn:0|norecord|-" } },
        { "add", "<ModuleAdded curFloorId=\"0\" curColumnId=\"2\" curModuleId=\"300\"/>",
          { "remove|IconTrashView remove floorId:0 column:2|norecord|-" },
          { "insert|InsertView insert floorId:0 column:2 moduleId:300|norecord|-" } },
        { "duplicate",
          "<ModuleDuplicated curFloorId=\"1\" toColumnId=\"2\" curModuleId=\"1900\"><FILTER columnId=\"1\"/></ModuleDuplicated>",
          { "remove|IconTrashView remove floorId:1 column:2|norecord|-" },
          { "insert|InsertView insert floorId:1 column:2 moduleId:1900|norecord|FILTER" } },
        { "add pair", "<ModulePlusAdded curFloorId=\"0\" curColumnId=\"1\" curModuleId=\"106\" curSecondModuleId=\"200\"/>",
          { "removePlus|InsertView removePlus floorId:0 column:1|norecord|-" },
          { "insertPlus|InsertView insertPlus floorId:0 column:1 moduleId:106 secondmoduleId:200|norecord|-" } },
        { "replace",
          "<ModuleReplaced curFloorId=\"0\" curColumnId=\"1\" curModuleId=\"301\" oldModuleId=\"300\"><FILTER/></ModuleReplaced>",
          { "replace|ModuleViewController replace floorId:0 column:1 moduleId:300|norecord|FILTER" },
          { "replace|ModuleViewController replace floorId:0 column:1 moduleId:301|norecord|-" } },
        { "replace by a pair",
          "<ModulePlusReplaced curFloorId=\"0\" curColumnId=\"0\" curModuleId=\"106\" oldModuleId=\"300\" "
          "curSecondModuleId=\"200\"><FILTER/></ModulePlusReplaced>",
          { "revertReplacePlus|ModuleViewController revertReplacePlus floorId:0 column:0 moduleId:300 secondmoduleId:200|norecord|FILTER" },
          { "replacePlus|ModuleViewController replacePlus floorId:0 column:0 moduleId:106 secondmoduleId:200|norecord|-" } },
        { "remove", "<ModuleRemoved oldFloorId=\"1\" oldColumnId=\"0\" oldModuleId=\"2000\"><FILTER/></ModuleRemoved>",
          { "insert|InsertView insert floorId:1 column:0 moduleId:2000|norecord|FILTER" },
          { "remove|IconTrashView remove floorId:1 column:0|norecord|-" } },
        { "remove a pair",
          "<ModulePlusRemoved oldFloorId=\"0\" oldColumnId=\"2\" oldModuleId=\"106\" oldSecondColumnId=\"3\" "
          "oldSecondModuleId=\"200\"><FILTER columnId=\"2\"/><FILTER columnId=\"3\"/></ModulePlusRemoved>",
          { "insert|InsertView insert floorId:0 column:2 moduleId:106|norecord|FILTER",
            "insert|InsertView insert floorId:0 column:3 moduleId:200|norecord|FILTER" },
          { "removePlus|InsertView removePlus floorId:0 column:2|norecord|-" } },
        { "parameter that re-arranges",
          "<ParamChanged oldFloorId=\"1\" oldColumnId=\"0\" needArrangeView=\"true\">"
          "<OldMODULESTATE><Value property=\"Mode\" type=\"boolean\">false</Value></OldMODULESTATE>"
          "<NewMODULESTATE><Value property=\"Mode\" type=\"boolean\">true</Value></NewMODULESTATE></ParamChanged>",
          { "paramSet|ParamSet floorId:1 column:0|norecord|Value:Mode=false",
            "message|ModuleContainerViewController arrangeModuleView" },
          { "paramSet|ParamSet floorId:1 column:0|norecord|Value:Mode=true",
            "message|ModuleContainerViewController arrangeModuleView" } },
        { "macro index",
          "<MacroParamIndexChanged oldFloorId=\"0\" oldColumnId=\"2\">"
          "<OldMODULEMACROPARAMETERINDEX><Value property=\"Gain\">0</Value></OldMODULEMACROPARAMETERINDEX>"
          "<NewMODULEMACROPARAMETERINDEX><Value property=\"Gain\">9</Value></NewMODULEMACROPARAMETERINDEX></MacroParamIndexChanged>",
          { "macroIndexSet|MacroParamIndexSet floorId:0 column:2|norecord|Value:Gain=0" },
          { "macroIndexSet|MacroParamIndexSet floorId:0 column:2|norecord|Value:Gain=9" } },
        { "container preset",
          "<ContainerPresetChanged floorIdLine0=\"1\" floorIdLine1=\"2\" curFloorId=\"0\" curColumnId=\"1\" "
          "oldPresetPath=\"a.tqorbcntr\" newPresetPath=\"b c.tqorbcntr\">"
          "<OldContainerPreset><CONTAINER/></OldContainerPreset><NewContainerPreset><CONTAINER/></NewContainerPreset>"
          "</ContainerPresetChanged>",
          { "loadContainer|ModuleContainerViewController loadContainerPreset clear floorIdLine0:1 clear floorIdLine1:2 "
            "load floorId:0 column:1 presetPath:a.tqorbcntr|norecord|CONTAINER" },
          { "loadContainer|ModuleContainerViewController loadContainerPreset clear floorIdLine0:1 clear floorIdLine1:2 "
            "load floorId:0 column:1 presetPath:b c.tqorbcntr|norecord|CONTAINER" } },
        { "main parameter", "TolvexKnob paramName:InputVolume oldValue:0.2 curValue:0.7", {}, {} },
        { "switch type", "TolvexMacroSwitchRadio paramChanged paramName:MacroSwitchType oldValue:0 curValue:2", {}, {} },
        { "macro name", "TolvexMacroName paramChanged paramName:MacroToggleName2 oldValue:2 curValue:Boost",
          { "window|loadLiveSwitchNames", "window|loadMacroParameterNames", "window|loadOtherMidiAddress" },
          { "window|loadLiveSwitchNames", "window|loadMacroParameterNames", "window|loadOtherMidiAddress" } },
        { "macro knob with two parameters",
          "TolvexMacroParameterKnob paramChanged paramName:MacroParameter1 oldValue:0.20000 curValue:0.80000 paramNum:2 "
          "oldFloorId:0 oldColumnId:0 paramName:Gain oldValue:0.10000 curValue:0.80000 "
          "oldFloorId:1 oldColumnId:3 paramName:Level oldValue:0.30000 curValue:0.80000 ",
          { "paramSet|ParamSet floorId:0 column:0|norecord|Value:Gain=0.10000",
            "paramSet|ParamSet floorId:1 column:3|norecord|Value:Level=0.30000" },
          { "paramSet|ParamSet floorId:0 column:0|norecord|Value:Gain=0.80000",
            "paramSet|ParamSet floorId:1 column:3|norecord|Value:Level=0.80000" } },
        { "live setting",
          "<LiveSettingChanged><OldProperties><Text property=\"LiveSwitchName1\" type=\"text\">A</Text></OldProperties>"
          "<OldFILTER/><NewProperties><Text property=\"LiveSwitchName1\" type=\"text\">B</Text></NewProperties>"
          "<NewFILTER/></LiveSettingChanged>",
          { "message|igniteLiveSwitchAsyncUI", "window|loadLiveSwitchNames" },
          { "message|igniteLiveSwitchAsyncUI", "window|loadLiveSwitchNames" } },
        { "MIDI assignments",
          "<MacroMidiChanged><OldProperties><MidiProperties Version=\"1.0\"/></OldProperties>"
          "<NewProperties><MidiProperties Version=\"1.0\"/></NewProperties></MacroMidiChanged>",
          { "window|loadLiveSwitchNames", "window|loadMacroParameterNames", "window|loadOtherMidiAddress", "window|showMidiSettings" },
          { "window|loadLiveSwitchNames", "window|loadMacroParameterNames", "window|loadOtherMidiAddress", "window|showMidiSettings" } },
        { "MIDI setting file",
          "<MidiSettingChanged><OldProperties><Text property=\"MidiSettingFilePath\" type=\"text\"></Text>"
          "<MidiProperties Version=\"1.0\"/></OldProperties><NewProperties><Text property=\"MidiSettingFilePath\" "
          "type=\"text\"></Text><MidiProperties Version=\"1.0\"/></NewProperties></MidiSettingChanged>",
          { "window|loadLiveSwitchNames", "window|loadMacroParameterNames", "window|loadOtherMidiAddress", "window|showMidiSettings" },
          { "window|loadLiveSwitchNames", "window|loadMacroParameterNames", "window|loadOtherMidiAddress", "window|showMidiSettings" } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        HistoryFixture f;
        const juce::String text (c.entryOrMessage);
        // Entries are XML and start with "<", while window messages start with a sender word. Rows
        // given as messages also test that what the recorder writes can be replayed.
        if (text.startsWithChar ('<'))
            f.add (text);
        else
            f.send (text);
        ASSERT_EQ (f.entries().getNumEntries(), 1);
        // Order counts here. A pair removed from columns 2 and 3 comes back through two single
        // inserts, column 2 first, so that column 3 exists as a place when the second one goes in.
        // The redo takes both out with one call.
        EXPECT_EQ (f.step (true), c.undo);
        EXPECT_EQ (f.entries().getCursor(), 0);
        // A second undo with the cursor at 0 must not call anything. The same holds for the second
        // redo at the top.
        EXPECT_EQ (f.step (true), Log {}) << "nothing left";
        EXPECT_EQ (f.step (false), c.redo);
        EXPECT_EQ (f.entries().getCursor(), 1);
        EXPECT_EQ (f.step (false), Log {}) << "nothing left";
        // The controller operations are called without recording, so undoing and redoing leaves
        // the single entry as the only one.
        EXPECT_EQ (f.entries().getNumEntries(), 1) << "a replay records nothing";
    }
}

TEST (EditorHistoryReplay, AStepThatCannotActLeavesTheHistoryWhereItWas)
{
    struct Case
    {
        const char* name;
        const char* entry;
        // Whether the step finds something to apply. The two can differ for one entry when only
        // one of its sides is filled.
        bool undoActs, redoActs;
    };
    // The cleared container has an old preset to load back but an empty new side, so its undo acts
    // and its redo does not. The parameter without an old side is the reverse. The live edit rows
    // lack their partner entry: an opening that was not closed, and a closing with no opening
    // below it.
    const Case cases[] = {
        { "unknown kind", "<SomethingNew/>", false, false },
        { "cleared container, nothing to load back",
          "<ContainerPresetCleared floorIdLine0=\"1\" floorIdLine1=\"2\" curFloorId=\"0\" curColumnId=\"0\" "
          "oldPresetPath=\"a\" newPresetPath=\"\"><OldContainerPreset><CONTAINER/></OldContainerPreset>"
          "<NewContainerPreset/></ContainerPresetCleared>",
          true, false },
        { "main preset without a document",
          "<MainPresetChanged><OldMainPreset/><NewMainPreset/></MainPresetChanged>", false, false },
        { "main preset that is not a preset",
          "<MainPresetChanged><OldMainPreset><somethingElse/></OldMainPreset><NewMainPreset/></MainPresetChanged>", false,
          false },
        { "parameter without its old side",
          "<MainParamChanged><NewProperties><Value property=\"BPM\" type=\"number\">90</Value></NewProperties>"
          "</MainParamChanged>",
          false, true },
        { "opening of live edit mode, still open", "<LiveEditModeOpened><OldProperties/></LiveEditModeOpened>", false, false },
        { "closing without its opening", "<LiveEditModeClosed><NewProperties/></LiveEditModeClosed>", false, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        HistoryFixture f;
        // A real entry below: a step that cannot act must not skip it.
        f.send ("TolvexKnob paramName:OutputVolume oldValue:0.1 curValue:0.3");
        // Recording a message does not move the parameter, so it is set by hand to the entry's new
        // value. If an undo passed over the test entry and took this one, the value would drop to
        // 0.1.
        f.processor().getHostParameters().setParameterNotifyingHostFromIndex (HostParameters::outputVolume, 0.3f);
        f.add (c.entry);
        // Read after both entries are in, so only the undo below can change the difference.
        const float dummy = f.processor().getHostParameters().getParameterFromIndex (HostParameters::dummyParameter);

        f.history.undo();
        // Two entries put the cursor at 2. A step that acts moves it to 1, and one that cannot
        // must leave it, or the entry would count as undone with nothing changed.
        EXPECT_EQ (f.entries().getCursor(), c.undoActs ? 1 : 2);
        EXPECT_FLOAT_EQ (f.processor().getHostParameters().getParameterFromIndex (HostParameters::outputVolume), 0.3f);
        // The host is told of a change only when the step did something.
        EXPECT_NEAR (f.processor().getHostParameters().getParameterFromIndex (HostParameters::dummyParameter) - dummy,
                     c.undoActs ? 0.0001f : 0.0f, 1e-6f);
        if (c.undoActs)
        {
            f.history.redo();
            EXPECT_EQ (f.entries().getCursor(), c.redoActs ? 2 : 1);
        }
        else
        {
            // Below the top a redo may act: put the cursor under the entry by hand.
            f.fixture->getHistory().undoXmlHistory();
            f.history.redo();
            EXPECT_EQ (f.entries().getCursor(), c.redoActs ? 2 : 1);
        }
    }
}

namespace
{
// Scene, names and every module's on switch and scene values.
std::string liveState (HistoryFixture& f)
{
    auto& p = f.processor();
    juce::String s;
    // The host parameter runs from 0 to 1 over eight scenes, so scene 2 is stored as 2/7 and read
    // back as 7 times that. Rounding to the nearest whole number removes the float error, which
    // could otherwise make two equal states differ as text.
    s << "scene " << StateXml::nearest (7.0 * (double) p.getHostParameters().getParameterFromIndex (HostParameters::liveSwitchController)) << ";";
    for (int i = 0; i < 8; ++i)
        s << p.getTextParameters().getTextParameter (i) << ",";
    // Walking in a fixed floor order makes the text of two equal states the same, so they can be
    // compared as strings.
    forEachModuleInFloorOrder (p.getMainFloor(), [&] (int floorId, int column, ModuleModel& m) {
        s << " " << floorId << "/" << column << (m.getParameter (0) > 0.5f ? " on " : " off ");
        for (int k = 0; k < 8; ++k)
            s << (m.liveSwitches().get (k) ? "1" : "0");
    });
    return s.toStdString();
}

// Changes each part that liveState writes down, so the states before and after live edit mode are
// sure to differ. The list needs at least one value for each module on the floor, since the
// iterator is not checked against its end.
void setLiveState (HistoryFixture& f, int scene, const char* name, std::initializer_list<bool> on, int sceneBit)
{
    auto& p = f.processor();
    p.getHostParameters().setParameterNotifyingHostFromIndex (HostParameters::liveSwitchController, (float) scene / 7.0f);
    p.getTextParameters().setTextParameter (0, name);
    auto state = on.begin();
    forEachModuleInFloorOrder (p.getMainFloor(), [&] (int, int, ModuleModel& m) {
        m.setParameter (0, *state++ ? 1.0f : 0.0f);
        // Flips the bit instead of setting it, so every module's scene values change whatever they
        // held before.
        m.liveSwitches().set (sceneBit, ! m.liveSwitches().get (sceneBit));
    });
}
} // namespace

TEST (EditorHistoryReplay, OneUndoTakesBackLiveEditModeAndOneRedoRestoresIt)
{
    using namespace FloorKinds;
    HistoryFixture f;
    f.addModules ({ drive, delay, reverb });
    setLiveState (f, 2, "Intro", { true, false, true }, 2);
    // Kept as text, because the live objects go on changing and the undo has to be compared with
    // this moment.
    const auto opening = liveState (f);

    f.send ("Tolvex2StateLiveEditButton openLiveEditMode");
    // The scene handed to the window is the one in the host parameter: 2/7 is read back as scene
    // 2.
    EXPECT_EQ (f.log, Log { "window|openLiveEditMode 2" });
    const auto* opened = f.last();
    ASSERT_NE (opened, nullptr);
    EXPECT_EQ (opened->getTagName(), "LiveEditModeOpened");
    const auto* props = opened->getChildByName ("OldProperties");
    ASSERT_NE (props, nullptr);
    // One value for the current scene and eight scene names make nine.
    EXPECT_EQ (props->getNumChildElements(), 9);
    EXPECT_EQ (describe (props->getFirstChildElement()), "Value:LiveSwitchController=2");
    EXPECT_EQ (describe (props->getChildElement (1)), "Text:LiveSwitchName1=Intro");
    int filters = 0;
    for (auto* filter : opened->getChildWithTagNameIterator ("FILTER"))
    {
        // Counted before the comparison below, so the first module is 1. The second module was
        // switched off above, which is why 2 is the one that expects false.
        ++filters;
        EXPECT_NE (filter->getChildByName ("MODULELIVESWITCH"), nullptr);
        EXPECT_EQ (describe (filter->getChildByName ("MODULESTATE")->getFirstChildElement()),
                   filters == 2 ? "Value:OnBypass=false" : "Value:OnBypass=true");
    }
    EXPECT_EQ (filters, 3);

    // While the mode is open: the scenes are edited, and a bar knob turned.
    setLiveState (f, 5, "Solo", { false, true, true }, 5);
    f.processor().getHostParameters().setParameterNotifyingHostFromIndex (HostParameters::outputVolume, 0.8f);
    // Adds an ordinary entry between the opening and the closing, so the single undo has three
    // entries to go through.
    f.send ("TolvexKnob paramName:OutputVolume oldValue:0.50000 curValue:0.80000");
    // Drops whatever was logged since the opening, so the next comparison sees the closing alone.
    f.log.clear();
    f.send ("Tolvex2StateLiveEditButton closeLiveEditMode");
    EXPECT_EQ (f.log, Log { "window|closeLiveEditMode" });
    EXPECT_EQ (f.last()->getTagName(), "LiveEditModeClosed");
    EXPECT_NE (f.last()->getChildByName ("NewProperties"), nullptr);
    const auto closing = liveState (f);
    // If the two states were equal, the undo and redo checks below would pass without anything
    // being restored.
    ASSERT_NE (opening, closing);

    // One undo on the closing entry goes down through the knob entry to below the opening, so the
    // cursor drops from 3 to 0 in a single step.
    f.history.undo();
    EXPECT_EQ (liveState (f), opening);
    EXPECT_EQ (f.entries().getCursor(), 0) << "below the opening entry";
    EXPECT_FLOAT_EQ (f.processor().getHostParameters().getParameterFromIndex (HostParameters::outputVolume), 0.5f)
        << "the entry in between is undone, not passed over";

    // The way back also runs as one step: from 0 through the knob entry, which puts 0.8 back, to
    // 3, where the stored closing state holds.
    f.history.redo();
    EXPECT_EQ (liveState (f), closing);
    EXPECT_EQ (f.entries().getCursor(), 3);
    EXPECT_FLOAT_EQ (f.processor().getHostParameters().getParameterFromIndex (HostParameters::outputVolume), 0.8f);
}

TEST (EditorHistoryReplay, AtMost255EntriesAndEveryStepMarksTheProject)
{
    HistoryFixture f;
    auto dummy = [&] { return f.processor().getHostParameters().getParameterFromIndex (HostParameters::dummyParameter); };
    // Message i goes from i/1000 to (i + 1)/1000, so the value left after the undos tells which
    // entry was the last one taken back.
    auto message = [] (int i) {
        return "TolvexKnob paramName:InputVolume oldValue:" + StateXml::formatNumber (i / 1000.0)
               + " curValue:" + StateXml::formatNumber ((i + 1) / 1000.0);
    };
    // One message more than the history holds. The first, from 0 to 0.001, has to fall out at the
    // bottom.
    for (int i = 0; i < 256; ++i)
        f.send (message (i));
    EXPECT_EQ (f.entries().getNumEntries(), 255);
    EXPECT_FLOAT_EQ (dummy(), 0.0f) << "the bar's own entries do not notify the host";

    for (int i = 0; i < 255; ++i)
        f.history.undo();
    // The oldest entry left is message 1, and its old value is 0.001. A result of 0 would mean
    // that message 0 was still there.
    EXPECT_NEAR (f.processor().getHostParameters().getParameterFromIndex (HostParameters::inputVolume), 0.001f, 1e-5f)
        << "the oldest entry is gone";
    // Each of the 255 undos adds 0.0001, about 0.0255 in all. The tolerance is wider than for a
    // single step because the rounding errors of so many additions add up.
    EXPECT_NEAR (dummy(), 255 * 0.0001f, 1e-4f);
    EXPECT_FALSE (f.processor().getHistory().checkUndoAvailable());
    const float atStart = dummy();
    f.history.undo();
    EXPECT_EQ (dummy(), atStart) << "nothing to undo, no step";

    // Leaves the cursor at 1 with 254 entries above it, which sets up the last check.
    f.history.redo();
    EXPECT_NEAR (dummy() - atStart, 0.0001f, 1e-6f);
    f.send ("TolvexMacroName paramChanged paramName:LiveSwitchName2 oldValue:B curValue:Chorus");
    EXPECT_NEAR (dummy() - atStart, 0.0002f, 1e-6f) << "a name change notifies the host";
    // The name entry goes in at the cursor: one entry below it stays, the 254 above it are
    // dropped, and the new one makes two.
    EXPECT_EQ (f.entries().getNumEntries(), 2) << "a new entry drops the redo side";
}

TEST (EditorHistoryReplay, MidiUndoAppliesUnderTheLockAndKeepsIt)
{
    HistoryFixture f;
    auto& p = f.processor();
    // The lock normally keeps the assignments from being replaced by a preset. It is on from the
    // start here to show that an undo still gets through.
    p.getControls().setLockMidiSettings (true);
    auto entry = std::make_unique<juce::XmlElement> ("MacroMidiChanged");
    // The old side has to be written before slot 3 is changed below, since the document shows the
    // mapping as it is now. The parent element takes ownership of the released child.
    entry->createNewChildElement ("OldProperties")->addChildElement (p.getMidiControl().getMapping().getMidiPropertiesElement().release());
    p.getMidiControl().setMidiNumber (3, 64);
    p.getMidiControl().setMidiChannel (3, 2);
    entry->createNewChildElement ("NewProperties")->addChildElement (p.getMidiControl().getMapping().getMidiPropertiesElement().release());
    p.getHistory().addXmlHistory (std::move (entry), true);

    f.history.undo();
    // Before the change the slot was unassigned, so the undo brings back number 128 and channel 0.
    EXPECT_EQ (p.getMidiControl().getMidiNumber (3), 128);
    EXPECT_EQ (p.getMidiControl().getMidiChannel (3), 0);
    EXPECT_TRUE (p.getControls().getLockMidiSettings());
    // The force is over: a preset element is held back by the lock again.
    auto assigned = f.entries().getEntry (0)->getChildByName ("NewProperties")->getFirstChildElement();
    // Reads the same assignments by the normal preset path. If the undo had left its way past the
    // lock open, slot 3 would become 64 here.
    p.getPresetSession().readPresetElement (assigned, true);
    EXPECT_EQ (p.getMidiControl().getMidiNumber (3), 128);

    f.history.redo();
    EXPECT_EQ (p.getMidiControl().getMidiNumber (3), 64);
    EXPECT_EQ (p.getMidiControl().getMidiChannel (3), 2);
}

TEST (EditorHistoryReplay, MainPresetSidesRestoreTheWholeDocument)
{
    using namespace FloorKinds;
    HistoryFixture f;
    auto& p = f.processor();
    // Lets the recording controller really empty this floor. Without it the restored modules would
    // join the ones already there and the documents could not match.
    f.controller.floor = &p.getMainFloor();
    f.addModules ({ drive, delay });
    p.getHostParameters().setParameterNotifyingHostFromIndex (HostParameters::bpm, 0.5f);
    p.getTextParameters().setTextParameter (9, "Boost");
    auto entry = std::make_unique<juce::XmlElement> ("MainPresetChanged");
    auto before = p.getPresetSession().writePreset (true);
    // The path travels as an attribute of the stored preset, and the replay makes it the current
    // preset path again.
    before->setAttribute ("presetPath", "Songs/Old.tqorbp");
    // Written a second time without the path attribute, because the document written after the
    // undo has none either. The first one is handed over to the entry in the next step.
    const auto beforeText = p.getPresetSession().writePreset (true)->toString();
    entry->createNewChildElement ("OldMainPreset")->addChildElement (before.release());

    // Builds a clearly different second state: no drive or delay, reset parameters and names, and
    // one reverb. Both directions then have something to restore.
    p.getMainFloor().clearModule (0);
    p.resetMainPreset();
    p.getMainFloor().addModule (0, reverb, &f.controller);
    auto after = p.getPresetSession().writePreset (true);
    after->setAttribute ("presetPath", "New.tqorbp");
    const auto afterText = p.getPresetSession().writePreset (true)->toString();
    entry->createNewChildElement ("NewMainPreset")->addChildElement (after.release());
    p.getHistory().addXmlHistory (std::move (entry), true);

    // The old modules are cleared first and the view is loaded afterwards, so it is built for the
    // restored floor. The order is part of the check, and the window reloads its main parameters
    // last.
    EXPECT_EQ (f.step (true), (Log { "clearModules", "loadView", "setInsertViewToBack", "arrangeModelInputsOutputs",
                                     "window|loadMainParametersState" }));
    // Comparing the whole text covers the modules, parameters and names at once, among them the
    // tempo at 0.5 and the name Boost that the reset had removed.
    EXPECT_EQ (p.getPresetSession().writePreset (true)->toString(), beforeText);
    EXPECT_EQ (p.getPresetSession().getCurrentPresetPath(), "Songs/Old.tqorbp");
    f.history.redo();
    // The redo also clears the floor through the controller before it restores, so the drive and
    // delay brought back by the undo must be gone again and only the reverb left.
    EXPECT_EQ (p.getPresetSession().writePreset (true)->toString(), afterText);
    EXPECT_EQ (p.getPresetSession().getCurrentPresetPath(), "New.tqorbp");
}
