#pragma once

#include "plugin/controller/ControllerInterfaces.h"
#include "ui/floor/FloorLayout.h"
#include "ui/floor/InsertStrips.h"
#include "ui/floor/InsertView.h"
#include "ui/floor/ModuleViewController.h"

#include <juce_gui_basics/juce_gui_basics.h>

class FxListMenu;

// The dimmed cover of a floor in live-switch edit mode.
class LiveSwitchEditorDummy : public juce::Component
{
public:
    using juce::Component::Component;
    void paint (juce::Graphics& g) override;
};

// The view of one floor: the module panels side by side in column order, an
// insert point left of each and one after the last, insert strips above and
// below each ordinary panel (InsertStrips), and the live-switch cover; where
// they go is its FloorLayout's. It mirrors the floor
// model: the floor controller changes the model, then calls the same
// operation here with the same floor id and column.
//
// The main floor view (floor id 0) keeps the floor list: itself, then both
// line views of every container in column order, numbered 1 and 2, 3 and 4,
// ... at every arrangement. An operation for another floor id goes to that
// entry, whose container panel then lays itself out again; an id that names
// no floor changes nothing.
class FloorView : public juce::Component, public FloorViewInterface
{
public:
    static constexpr int floorHeight = 542;
    static constexpr int panelTop = 149;
    static constexpr int insertHalfWidth = 10;
    static constexpr int minimumReportedWidth = 850;
    static constexpr int slideMs = 100;

    FloorView();
    ~FloorView() override;

    void setPluginEditorComponent (juce::Component* editor) override { editorComponent = editor; }
    void setControllerFilesArray (juce::Array<juce::File*>* files) override { controllerFiles = files; }
    void setFxListMenu (FxListMenuInterface* menu) override;
    void setActionListener (juce::ActionListener* listener) override { actionListener = listener; }
    void setMacroParameterNames (juce::StringArray* names) override { macroParameterNames = names; }

    // Appends a panel (the floor controller building the views of existing
    // models); it slides from where it was created.
    ModuleViewController* addModule (ModuleModel* model, int floorId, juce::String& name,
                                     juce::ActionListener* listener) override;
    // Appends a panel and slides it in.
    virtual ModuleViewController* addModule (ModuleModel* model, int floorId, int moduleId,
                                             juce::ActionListener* listener);
    ModuleViewController* insertModule (ModuleModel* model, int floorId, int column, int moduleId,
                                        juce::ActionListener* listener) override;
    ModuleViewController* replaceModule (ModuleModel* model, int floorId, int column, int moduleId,
                                         juce::ActionListener* listener) override;
    // Takes over a panel and its insert point from another floor.
    virtual void insertModule (int floorId, int column, ModuleViewController* panel, InsertView* insert);
    // Deletes the panel and its insert point, or only detaches them (the
    // caller owns them then).
    void removeModule (int floorId, int column, bool deletePanel) override;
    // toColumn is an insert-point index of the target floor, counted before the move.
    void moveModule (int fromFloorId, int fromColumn, int toFloorId, int toColumn) override;
    void clearModule (int floorId) override;

    ModuleViewController* getModule (int floorId, int column) override;
    ModuleViewController* getModule (int column) override;
    int getModuleNum() override { return modules.size(); }
    InsertView* getInsertComponent (int index) override { return inserts[index]; }
    int getInsertComponentNum() override { return inserts.size(); }
    juce::OwnedArray<InsertView>& getInsertComponentOwnedArray() { return inserts; }
    juce::OwnedArray<ModuleViewController>& getModuleOwnedArray() { return modules; }

    void arrangeModule() override;
    void animateModule() override;
    void makeAllInsertToFront() override;
    void makeAllInsertToBack() override;
    void showLiveSwitchEditor() override;
    void hideLiveSwitchEditor() override;

    virtual void setFloorId (int id);
    virtual int getFloorId() const { return floorId; }
    // Floor list entry, null out of range.
    virtual FloorView* getFloor (int index);
    virtual int getFloorNum() const { return floors.size(); }

    // The arrangement's targets; its reported width is at least 850 here.
    FloorLayout& getLayout() { return layout; }
    InsertStrips& getStrips() { return strips; }
    LiveSwitchEditorDummy& getLiveSwitchCover() { return *overlay; }

    void paint (juce::Graphics& g) override;
    void resized() override;

protected:
    explicit FloorView (const FloorLayout::Shape& shape);

    // Creates a panel with its insert point at column (appended when past
    // the end) on this floor.
    ModuleViewController* createModule (ModuleModel* model, int column, int moduleId, juce::ActionListener* listener);
    // The floor to carry out an operation for floorId, or null.
    FloorView* floorFor (int floorId);
    // After an operation on a line: its container panel lays itself out.
    static void relayoutContainerOf (FloorView& line);
    // Gives the panels this floor id, their columns and the macro names,
    // and numbers the lines of the containers into the floor list.
    void numberPanels();
    // Every insert point to its place, with this floor id and its column.
    void placeInserts();
    void finishEdit();

    juce::ActionListener* actionListener = nullptr;
    juce::Component* editorComponent = nullptr;
    juce::Array<juce::File*>* controllerFiles = nullptr;
    FxListMenu* fxListMenu = nullptr;
    juce::OwnedArray<InsertView> inserts;
    juce::OwnedArray<ModuleViewController> modules;
    FloorLayout layout;
    InsertStrips strips { panelTop };
    juce::Array<FloorView*> floors;
    int floorId = 0;
    std::unique_ptr<LiveSwitchEditorDummy> overlay;
    juce::StringArray* macroParameterNames = nullptr;
    bool arranging = false;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FloorView)
};

// One line of a container panel: a floor view 244 high, panels at y 0, no
// strips, no separators, no centring; its reported width is at least 100.
// The main floor view numbers it.
class ContainerFloorView : public FloorView
{
public:
    static constexpr int lineHeight = 244;
    static constexpr int minimumReportedWidth = 100;

    explicit ContainerFloorView (const juce::String& name);

    void arrangeModule() override;

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
};
