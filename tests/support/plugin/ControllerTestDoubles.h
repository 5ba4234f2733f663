/*
 * Lets a test drive a real floor model and controller and then read back what the controller asked
 * of its surroundings. ControllerFixture attaches the doubles in open() and detaches them in
 * close(); panels, floor views and the editor append to one shared CallLog, so the order of calls
 * across them can be checked. Floor views nest: a container's panel owns two line views, and calls
 * naming a floor id are routed down that tree. Edits change real lists of panels and inserts,
 * which expectViewsMatchModel compares with the model, while undo() and redo() replay the entries
 * that the editor double collected.
 */
#pragma once

// Recording stand-ins for the views, strips, confirmation window and editor
// the floor controller talks to, and a fixture that wires them up as the
// editor does when its window opens.
#include "support/plugin/FloorTestSupport.h"

#include "plugin/controller/FloorController.h"
#include "plugin/controller/FloorUndoReplay.h"
#include "plugin/controller/UndoHistory.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using CallLog = std::vector<std::string>;

// Matches any part of a line, so "removeModule 0 1" is also found in "removeModule 0 12". Include
// enough of the line to tell such calls apart.
inline bool logHas (const CallLog& log, const std::string& text)
{
    for (const auto& line : log)
        if (line.find (text) != std::string::npos)
            return true;
    return false;
}

// Declared ahead because panels and floor views own each other in turn. Panel members that need
// the full type are defined below the view class.
class RecordingFloorView;

// Stands for one module's panel. Loads go to the shared log as well as a counter; repaints,
// overlay state and automation are kept only in the fields. The model is not owned and must be
// alive whenever a method reads it.
class RecordingPanel : public ModuleViewControllerInterface
{
public:
    RecordingPanel (ModuleModel* m, CallLog& callLog);
    ~RecordingPanel() override;

    void loadParameterState() override
    {
        ++loads;
        log.push_back ("loadParameterState " + std::string (model->getName()));
    }
    void repaintPanel() override { ++repaints; }
    void showLiveSwitchEditor (int scene, bool flag) override
    {
        overlayScene = scene;
        overlayFlag = flag;
        overlayShown = true;
    }
    // Scene and flag keep their last values, so a test can still read them after the overlay is
    // hidden.
    void hideLiveSwitchEditor() override { overlayShown = false; }
    void setParameterAutomated (int macroIndex, float value) override
    {
        // Appended rather than overwritten: two values for the same macro leave two entries, in
        // call order.
        automated.push_back ({ macroIndex, value });
    }
    bool isContainer() const override { return model->isContainer(); }
    FloorViewInterface* getFloor (int line) override;

    ModuleModel* model;
    CallLog& log;
    int loads = 0, repaints = 0;
    bool overlayShown = false, overlayFlag = false;
    int overlayScene = -1;
    std::vector<std::pair<int, float>> automated;
    // Both stay null unless the model was a container when the panel was built.
    std::unique_ptr<RecordingFloorView> lines[2];
};

// Mirrors the floor model's ordering rules so the tests can check that the
// controller keeps model and views in step. A line view takes its floor id
// from the container model, as the real line views do.
class RecordingFloorView : public FloorViewInterface
{
public:
    // A floor with n panels has n + 1 inserts, one for each gap, so an empty view starts with one.
    // Every edit below has to keep that relation.
    RecordingFloorView (CallLog& callLog, std::function<int()> floorIdOf) : log (callLog), ownId (std::move (floorIdOf))
    {
        inserts.push_back (std::make_unique<juce::ActionBroadcaster>());
    }

    // Asked anew on each call and not cached, so a line view follows its model if the floor's id
    // changes.
    int floorId() const { return ownId(); }

    void setPluginEditorComponent (juce::Component* e) override { editorComponent = e; }
    void setControllerFilesArray (juce::Array<juce::File*>* f) override { folders = f; }
    void setFxListMenu (FxListMenuInterface* m) override { menu = m; }
    void setActionListener (juce::ActionListener* l) override { listener = l; }
    void setMacroParameterNames (juce::StringArray* n) override { macroNames = n; }

    ModuleViewControllerInterface* addModule (ModuleModel* model, int id, juce::String& name,
                                              juce::ActionListener* l) override
    {
        if (auto* view = viewFor (id))
        {
            // Logged only once the floor is found, unlike the edits below, which log the request
            // even if it then has no effect.
            log.push_back ("addModule " + std::to_string (id) + " " + name.toStdString());
            // Column -1 makes put() append.
            return view->put (-1, model, l);
        }
        return nullptr;
    }

    ModuleViewControllerInterface* insertModule (ModuleModel* model, int id, int column, int moduleId,
                                                 juce::ActionListener* l) override
    {
        log.push_back ("insertModule " + std::to_string (id) + " " + std::to_string (column) + " "
                       + std::to_string (moduleId));
        auto* view = viewFor (id);
        return view != nullptr ? view->put (column, model, l) : nullptr;
    }

    ModuleViewControllerInterface* replaceModule (ModuleModel* model, int id, int column, int moduleId,
                                                  juce::ActionListener* l) override
    {
        log.push_back ("replaceModule " + std::to_string (id) + " " + std::to_string (column) + " "
                       + std::to_string (moduleId));
        auto* view = viewFor (id);
        // A column equal to the panel count is refused here, whereas insertModule takes it as an
        // append.
        if (view == nullptr || column < 0 || column >= (int) view->panels.size())
            return nullptr;
        // Destroys the old panel together with its line views, so pointers to them end here. The
        // number of panels is unchanged, and the inserts with it.
        view->panels[(size_t) column] = std::make_unique<RecordingPanel> (model, log);
        juce::ignoreUnused (l);
        return view->panels[(size_t) column].get();
    }

    void removeModule (int id, int column, bool) override
    {
        log.push_back ("removeModule " + std::to_string (id) + " " + std::to_string (column));
        if (auto* view = viewFor (id); view != nullptr && column >= 0 && column < (int) view->panels.size())
        {
            view->panels.erase (view->panels.begin() + column);
            // Only the number of inserts matters, so the last one goes whichever column was
            // removed.
            view->inserts.pop_back();
        }
    }

    void moveModule (int fromId, int fromColumn, int toId, int toGap) override
    {
        log.push_back ("moveModule " + std::to_string (fromId) + " " + std::to_string (fromColumn) + " "
                       + std::to_string (toId) + " " + std::to_string (toGap));
        auto* from = viewFor (fromId);
        auto* to = viewFor (toId);
        if (from == nullptr || to == nullptr || fromColumn < 0 || fromColumn >= (int) from->panels.size())
            return;
        // toGap counts gaps before the panel is taken out. Moving A in A B C from column 0 to gap
        // 2 gives target 1 and the order B A C; moving C to gap 0 needs no shift, nor does a move
        // to another floor.
        const int target = from == to && fromColumn < toGap ? toGap - 1 : toGap;
        // The panel object itself survives the move, so pointers to it and its line views stay
        // valid. The emptied slot must be erased before viewFor() runs again, since that
        // dereferences every panel.
        auto panel = std::move (from->panels[(size_t) fromColumn]);
        from->panels.erase (from->panels.begin() + fromColumn);
        if (target < 0 || target >= (int) to->panels.size())
            to->panels.push_back (std::move (panel));
        else
            to->panels.insert (to->panels.begin() + target, std::move (panel));
        // Within one floor the number of gaps stays the same; across floors one insert has to
        // follow the panel.
        if (from != to)
        {
            from->inserts.pop_back();
            to->inserts.push_back (std::make_unique<juce::ActionBroadcaster>());
        }
    }

    void clearModule (int id) override
    {
        log.push_back ("clearModule " + std::to_string (id));
        if (auto* view = viewFor (id))
        {
            view->panels.clear();
            // Keeps the first insert, the single gap of an empty floor.
            view->inserts.resize (1);
        }
    }

    ModuleViewControllerInterface* getModule (int id, int column) override
    {
        auto* view = viewFor (id);
        return view != nullptr ? view->getModule (column) : nullptr;
    }
    // Looks only among this view's own panels; the overload above finds the floor first.
    ModuleViewControllerInterface* getModule (int column) override
    {
        return column >= 0 && column < (int) panels.size() ? panels[(size_t) column].get() : nullptr;
    }
    int getModuleNum() override { return (int) panels.size(); }
    juce::ActionBroadcaster* getInsertComponent (int i) override
    {
        // With two panels the valid indices are 0, 1 and 2, the last being the gap after the final
        // panel.
        return i >= 0 && i < (int) inserts.size() ? inserts[(size_t) i].get() : nullptr;
    }
    int getInsertComponentNum() override { return (int) inserts.size(); }

    void arrangeModule() override { log.push_back ("arrangeModule " + std::to_string (floorId())); }
    void animateModule() override { log.push_back ("animateModule " + std::to_string (floorId())); }
    void makeAllInsertToFront() override
    {
        insertsInFront = true;
        log.push_back ("makeAllInsertToFront " + std::to_string (floorId()));
    }
    void makeAllInsertToBack() override
    {
        insertsInFront = false;
        log.push_back ("makeAllInsertToBack " + std::to_string (floorId()));
    }
    void showLiveSwitchEditor() override { overlayShown = true; }
    void hideLiveSwitchEditor() override { overlayShown = false; }

    // The view of a floor id: this one or a container's line.
    RecordingFloorView* viewFor (int id)
    {
        if (id == floorId())
            return this;
        // Depth first through containers at any nesting level. A line without a match returns null
        // and the search goes on with the next one.
        for (auto& panel : panels)
            for (auto& line : panel->lines)
                if (line != nullptr)
                    if (auto* view = line->viewFor (id))
                        return view;
        return nullptr;
    }

    CallLog& log;
    std::function<int()> ownId;
    std::vector<std::unique_ptr<RecordingPanel>> panels;
    std::vector<std::unique_ptr<juce::ActionBroadcaster>> inserts;
    juce::Component* editorComponent = nullptr;
    juce::Array<juce::File*>* folders = nullptr;
    FxListMenuInterface* menu = nullptr;
    juce::ActionListener* listener = nullptr;
    juce::StringArray* macroNames = nullptr;
    bool insertsInFront = false, overlayShown = false;

private:
    ModuleViewControllerInterface* put (int column, ModuleModel* model, juce::ActionListener* l)
    {
        auto panel = std::make_unique<RecordingPanel> (model, log);
        // Taken before the move below, which leaves the local pointer empty.
        auto* raw = panel.get();
        // With three panels, column 1 inserts before the second, while -1, 3 or more append.
        if (column < 0 || column >= (int) panels.size())
            panels.push_back (std::move (panel));
        else
            panels.insert (panels.begin() + column, std::move (panel));
        inserts.push_back (std::make_unique<juce::ActionBroadcaster>());
        inserts.back()->addActionListener (l);
        return raw;
    }
};

inline RecordingPanel::RecordingPanel (ModuleModel* m, CallLog& callLog) : model (m), log (callLog)
{
    // Reads the model at once, so it must not be null. The new line views hold no panels, even if
    // the container already has modules; those arrive through calls with the line's floor id.
    if (m->isContainer())
        for (int line = 0; line < 2; ++line)
            lines[line] = std::make_unique<RecordingFloorView> (log, [m, line] {
                auto* floor = m->getFloor (line);
                return floor != nullptr ? floor->getFloorId() : -1;
            });
}

// Defined here because destroying the line views needs their complete type.
inline RecordingPanel::~RecordingPanel() = default;

inline FloorViewInterface* RecordingPanel::getFloor (int line)
{
    return line >= 0 && line < 2 ? lines[line].get() : nullptr;
}

// The test sets wantsToShow as the answer to the controller's question; visible holds what the
// controller last set, so the two can differ.
class RecordingStrip : public ViewportMoveViewInterface
{
public:
    bool shouldVisible() override { return wantsToShow; }
    void setStripVisible (bool v) override { visible = v; }
    void stopScrolling() override { ++stops; }

    bool wantsToShow = true, visible = false;
    int stops = 0;
};

// What the confirmation windows were asked, across their lives.
struct AlertRecord
{
    juce::String title, windowName;
    // The factory counts created, the window's constructor and destructor keep alive. Created 2
    // with alive 1 means one window has already been destroyed.
    int created = 0, alive = 0, shows = 0;
    bool parentModal = true;
    juce::ActionListener* listener = nullptr;
};

class RecordingAlert : public AlertWindowInterface
{
public:
    explicit RecordingAlert (AlertRecord& r) : rec (r) { ++rec.alive; }
    ~RecordingAlert() override { --rec.alive; }
    void needChangeParentModal (bool change) override { rec.parentModal = change; }
    void addAnswerListener (juce::ActionListener* l) override { rec.listener = l; }
    void centreOver (juce::Component&, int, int) override {}
    void setTitle (const juce::String& text) override { rec.title = text; }
    // Counts only requests with two buttons; any other number leaves shows unchanged.
    void show (int buttons, int, juce::String) override { rec.shows += buttons == 2 ? 1 : 0; }
    void bringToFront() override {}

private:
    AlertRecord& rec;
};

class RecordingEditor : public juce::Component, public PluginEditorInterface
{
public:
    explicit RecordingEditor (CallLog& callLog) : log (callLog) {}

    void addXmlHistory (std::unique_ptr<juce::XmlElement> entry, bool notifyHost) override
    {
        // The tag is read before the entry is moved into the history, which owns it from then on.
        log.push_back ("addXmlHistory " + entry->getTagName().toStdString() + (notifyHost ? " notify" : ""));
        history.add (std::move (entry));
    }
    void checkUndoRedoAvailable() override { ++undoButtonChecks; }
    void showTrashIcon() override { log.push_back ("showTrashIcon"); }
    void hideTrashIcon() override { log.push_back ("hideTrashIcon"); }
    void copyLiveSwitchName (int s, int d) override { sceneNames.set (d, sceneNames[s]); }
    void swapLiveSwitchName (int a, int b) override { sceneNames.strings.swap (a, b); }
    void saveCurrentLiveSwitchName (int i) override { log.push_back ("saveCurrentLiveSwitchName " + std::to_string (i)); }
    void loadLiveSwitchNames() override { log.push_back ("loadLiveSwitchNames"); }
    void loadMacroParameterNames() override { log.push_back ("loadMacroParameterNames"); }
    void loadOtherMidiAddress() override { log.push_back ("loadOtherMidiAddress"); }
    void actionListenerCallback (const juce::String& message) override
    {
        log.push_back ("editor " + message.toStdString());
    }

    CallLog& log;
    UndoHistory history;
    int undoButtonChecks = 0;
    juce::StringArray sceneNames { "S0", "S1", "S2", "S3", "S4", "S5", "S6", "S7" };
};

// A main floor with a controller and recording views, wired as the editor
// wires them when its window opens. The modules get the controller as their
// listener, as preset reading gives it.
struct ControllerFixture
{
    // Members are destroyed in reverse order, so the model outlives the controller, and the log
    // outlives the view and editor that refer to it.
    FloorModel floor;
    FloorController controller;
    CallLog log;
    RecordingFloorView view { log, [] { return 0; } };
    RecordingEditor editor { log };
    RecordingStrip left, right;
    AlertRecord alerts;
    juce::StringArray macroNames { "M1", "M2" };

    explicit ControllerFixture (std::initializer_list<int> ids = {})
    {
        floor.setSampleRate (48000.0f);
        floor.setExpectedSampleFrame (64, true);
        controller.setFloorModel (&floor);
        // Modules enter the model directly while no view is attached, so these additions leave no
        // view calls in the log.
        for (int id : ids)
            floor.addModule (0, id, &controller);
        floor.arrangeModelInputsOutputs();
        // The factory keeps a pointer to this fixture, which therefore has to stay at its address.
        controller.setAlertFactory ([this] (const juce::String& title, int, int, int, bool, bool, const juce::String&) {
            ++alerts.created;
            alerts.windowName = title;
            return std::make_unique<RecordingAlert> (alerts);
        });
        open();
    }

    // Detaches the doubles while they still exist; they are destroyed before the controller.
    ~ControllerFixture() { close(); }

    // The editor's set-up and tear-down.
    void open()
    {
        controller.setViewportMoveViewL (&left);
        controller.setViewportMoveViewR (&right);
        controller.setFloorView (&view, &macroNames);
        controller.setPluginEditorComponent (&editor, &editor);
        // Comes last, once the strips, view and editor it may use are set.
        controller.loadView();
    }

    void close()
    {
        controller.setPluginEditorComponent (nullptr, nullptr);
        controller.setViewportMoveViewL (nullptr);
        controller.setViewportMoveViewR (nullptr);
        controller.setFloorView (nullptr, nullptr);
    }

    void send (const juce::String& message) { controller.actionListenerCallback (message); }

    // Puts a module onto a floor through the controller's insert (no entry).
    ModuleModel* put (int floorId, int id)
    {
        // Taken before the insert: the old module count is the column of the new last module. On
        // floor 0 with two modules, id 7 gives "InsertView insert floorId:0 column:2 moduleId:7",
        // and the module is then read from column 2.
        const int column = floor.getFloor (floorId) != nullptr ? floor.getFloor (floorId)->getModuleNum() : 0;
        const auto message = "InsertView insert floorId:" + juce::String (floorId) + " column:" + juce::String (column)
                             + " moduleId:" + juce::String (id);
        controller.floorEdits().insertViewInsertCallback (message, false, nullptr);
        return floor.getModule (floorId, column);
    }

    // Covers the model only; use expectViewsMatchModel for the views.
    std::string snapshot() { return floor.getFilterState (0)->toString().toStdString(); }

    void undo()
    {
        auto* entry = editor.history.undo();
        // A failed ASSERT leaves only this helper, and the calling test runs on.
        ASSERT_NE (entry, nullptr);
        EXPECT_TRUE (FloorUndoReplay::undo (controller, *entry)) << entry->getTagName();
    }

    void redo()
    {
        auto* entry = editor.history.redo();
        ASSERT_NE (entry, nullptr);
        EXPECT_TRUE (FloorUndoReplay::redo (controller, *entry)) << entry->getTagName();
    }

    // The last entry handed to the history.
    const juce::XmlElement* lastEntry()
    {
        // Steps back to reach the entry and forward again to restore the position. With nothing to
        // step back over, redo is skipped, as it could move the history forward.
        auto* entry = editor.history.undo();
        if (entry != nullptr)
            editor.history.redo();
        return entry;
    }
};

// The panels of every view stand in the order of the modules of their floors.
inline void expectViewsMatchModel (FloorModel& main, RecordingFloorView& view)
{
    // Has to stop on a mismatch, because the loop indexes the panels by the model's count.
    ASSERT_EQ (view.getModuleNum(), main.getModuleNum()) << floorNames (main);
    EXPECT_EQ (view.getInsertComponentNum(), main.getModuleNum() + 1);
    for (int column = 0; column < main.getModuleNum(); ++column)
    {
        auto* module = main.getModule (column);
        auto* panel = view.panels[(size_t) column].get();
        // Compares addresses, not module ids. It also guards the recursion: a panel of the same
        // container model has both line views.
        ASSERT_EQ (panel->model, module) << "column " << column << " of floor " << main.getFloorId();
        for (int line = 0; module->isContainer() && line < 2; ++line)
            expectViewsMatchModel (*module->getFloor (line), *panel->lines[line]);
    }
}
