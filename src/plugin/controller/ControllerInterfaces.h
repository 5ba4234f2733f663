#pragma once

#include <juce_events/juce_events.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// What the floor controller uses of the views, widgets and editor. The
// controller lives with the processor and the views with the editor window,
// so it only ever sees these interfaces; the real components implement them.
// Every call comes on the message thread.

class ModuleModel;
class FloorViewInterface;

// A module's panel (implemented by ModuleViewController).
class ModuleViewControllerInterface
{
public:
    virtual ~ModuleViewControllerInterface() = default;

    // Reloads every control from the module.
    virtual void loadParameterState() = 0;
    virtual void repaintPanel() = 0;
    // The scene overlay, its switch showing flag.
    virtual void showLiveSwitchEditor (int scene, bool flag) = 0;
    virtual void hideLiveSwitchEditor() = 0;
    // Moves the controls bound to the macro to their module values.
    virtual void setParameterAutomated (int macroIndex, float value) = 0;
    virtual bool isContainer() const = 0;
    // A container panel's line view (0 or 1); null for every other panel.
    virtual FloorViewInterface* getFloor (int line) = 0;
};

// The builder of the module menus (implemented by FxListMenu). The
// controller owns it and hands it to the floor view.
class FxListMenuInterface
{
public:
    virtual ~FxListMenuInterface() = default;
};

// The row of module panels and insert points of one floor (implemented by
// FloorView, which passes calls for a line's floor id to that line's view).
// Floor ids are the model's: a container's lines are renumbered whenever a
// container is added, moved or removed on the main floor, and the line views
// must answer to the new ids.
class FloorViewInterface
{
public:
    virtual ~FloorViewInterface() = default;

    virtual void setPluginEditorComponent (juce::Component* editor) = 0;
    virtual void setControllerFilesArray (juce::Array<juce::File*>* folders) = 0;
    virtual void setFxListMenu (FxListMenuInterface* menu) = 0;
    virtual void setActionListener (juce::ActionListener* listener) = 0;
    virtual void setMacroParameterNames (juce::StringArray* names) = 0;

    // Each creates the panel for the model with its insert point, registers
    // listener on both, and returns the panel.
    virtual ModuleViewControllerInterface* addModule (ModuleModel* model, int floorId, juce::String& name,
                                                      juce::ActionListener* listener) = 0;
    virtual ModuleViewControllerInterface* insertModule (ModuleModel* model, int floorId, int column, int moduleId,
                                                         juce::ActionListener* listener) = 0;
    virtual ModuleViewControllerInterface* replaceModule (ModuleModel* model, int floorId, int column, int moduleId,
                                                          juce::ActionListener* listener) = 0;
    virtual void removeModule (int floorId, int column, bool animate) = 0;
    // Gaps as the floor model counts them.
    virtual void moveModule (int fromFloorId, int fromColumn, int toFloorId, int toGap) = 0;
    virtual void clearModule (int floorId) = 0;

    virtual ModuleViewControllerInterface* getModule (int floorId, int column) = 0;
    // This view's own panels; null out of range.
    virtual ModuleViewControllerInterface* getModule (int column) = 0;
    virtual int getModuleNum() = 0;
    // This view's insert points (InsertView), null out of range.
    virtual juce::ActionBroadcaster* getInsertComponent (int index) = 0;
    virtual int getInsertComponentNum() = 0;

    virtual void arrangeModule() = 0;
    virtual void animateModule() = 0;
    virtual void makeAllInsertToFront() = 0;
    virtual void makeAllInsertToBack() = 0;
    virtual void showLiveSwitchEditor() = 0;
    virtual void hideLiveSwitchEditor() = 0;
};

// One of the two edge strips that scroll the floor (implemented by ViewportMoveView).
class ViewportMoveViewInterface
{
public:
    virtual ~ViewportMoveViewInterface() = default;

    // True when there is floor to scroll to on the strip's side.
    virtual bool shouldVisible() = 0;
    virtual void setStripVisible (bool visible) = 0;
    virtual void stopScrolling() = 0;
};

// The confirmation window (implemented by TolvexAlertComponent). It answers
// through its broadcaster with "TolvexAlertComponent okButtonClicked" or
// "TolvexAlertComponent cancelButtonClicked".
class AlertWindowInterface
{
public:
    virtual ~AlertWindowInterface() = default;

    virtual void needChangeParentModal (bool shouldChange) = 0;
    virtual void addAnswerListener (juce::ActionListener* listener) = 0;
    virtual void centreOver (juce::Component& editor, int width, int height) = 0;
    // The question shown to the user.
    virtual void setTitle (const juce::String& text) = 0;
    virtual void show (int buttons, int iconType, juce::String tag) = 0;
    virtual void bringToFront() = 0;
};

// What the controller asks of the plug-in window (implemented by EditorControllerLink).
class PluginEditorInterface
{
public:
    virtual ~PluginEditorInterface() = default;

    // Passes the entry on to the processor's undo history.
    virtual void addXmlHistory (std::unique_ptr<juce::XmlElement> entry, bool notifyHost) = 0;
    virtual void checkUndoRedoAvailable() = 0;
    virtual void showTrashIcon() = 0;
    virtual void hideTrashIcon() = 0;
    virtual void copyLiveSwitchName (int source, int destination) = 0;
    virtual void swapLiveSwitchName (int a, int b) = 0;
    virtual void saveCurrentLiveSwitchName (int index) = 0;
    virtual void loadLiveSwitchNames() = 0;
    virtual void loadMacroParameterNames() = 0;
    virtual void loadOtherMidiAddress() = 0;
    // The live-switch and MIDI widget messages the controller passes on.
    virtual void actionListenerCallback (const juce::String& message) = 0;
};
