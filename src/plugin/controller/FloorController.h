#pragma once

#include "plugin/controller/AmpCabinetEdits.h"
#include "plugin/controller/ContainerPresetEdits.h"
#include "plugin/controller/ControllerContext.h"
#include "plugin/controller/FloorEdits.h"
#include "plugin/controller/FloorViewAttachment.h"
#include "plugin/controller/LiveSwitchMacros.h"

#include <juce_events/juce_events.h>

#include <memory>

// Carries out every edit of the floor. Views and widgets send it action
// messages, its one entry, which routes each to the object for its kind of
// edit; those change the floor model and the views together and hand an
// undo entry for each edit to the editor, which passes it to the
// processor's history. Undo and redo call the edit operations below
// directly with recording off (see FloorUndoReplay).
//
// Threads: everything runs on the message thread except the live switches'
// and macros' setParameterAutomated and igniteLiveSwitchAsyncUI, which may
// come from the audio thread and touch only module values; the panels
// follow through flags that a timer polls on the message thread. The
// controller takes no lock.
class FloorController : public juce::ActionBroadcaster,
                        public juce::ActionListener,
                        private juce::Timer
{
public:
    using AlertFactory = AmpCabinetEdits::AlertFactory;

    static constexpr int pollIntervalMs = 50;

    FloorController();
    ~FloorController() override;

    void actionListenerCallback (const juce::String& message) override;

    // Set-up, by the processor and by the window as it opens and closes.
    void setPluginEditorComponent (juce::Component* editor, PluginEditorInterface* link)
    {
        attachment.setPluginEditorComponent (editor, link);
    }
    void setFloorModel (FloorModel* floor) { context.floorModel = floor; }
    void setFloorView (FloorViewInterface* view, juce::StringArray* macroParameterNames);
    void setViewportMoveViewL (ViewportMoveViewInterface* strip) { attachment.setViewportMoveViewL (strip); }
    void setViewportMoveViewR (ViewportMoveViewInterface* strip) { attachment.setViewportMoveViewR (strip); }
    FxListMenuInterface* getFxListMenu() const { return attachment.getFxListMenu(); }
    // The module menu builder belongs to the views; its owner hands it over here.
    void setFxListMenu (std::unique_ptr<FxListMenuInterface> menu) { attachment.setFxListMenu (std::move (menu)); }
    void setAlertFactory (AlertFactory factory) { cabinets.setAlertFactory (std::move (factory)); }
    FloorModel* getFloorModel() const { return context.floorModel; }

    // The views, as preset reading, the processor and the window's history
    // rebuild them. What the history calls is virtual, as are the edit
    // operations below, so that its tests can record the calls.
    void clearModel() { attachment.clearModel(); }
    void clearView() { attachment.clearView(); }
    virtual void loadView() { attachment.loadView(); }
    virtual void clearModules() { attachment.clearModules(); }
    virtual void arrangeModelInputsOutputs() { context.arrangeModelInputsOutputs(); }
    virtual void setInsertViewToBack() { context.setInsertViewToBack(); }

    // The edit operations undo and redo replay, each carried out by the
    // object for its kind of edit. recordHistory builds and hands over the
    // undo entry; state (never owned) is the stored state.
    virtual void insertViewInsertCallback (const juce::String& message, bool recordHistory,
                                           const juce::XmlElement* state)
    {
        edits.insertViewInsertCallback (message, recordHistory, state);
    }
    virtual void iconTrashViewRemoveCallback (const juce::String& message, bool recordHistory)
    {
        edits.iconTrashViewRemoveCallback (message, recordHistory);
    }
    virtual void insertViewMoveCallback (const juce::String& message, bool recordHistory)
    {
        edits.insertViewMoveCallback (message, recordHistory);
    }
    virtual void moduleViewControllerParamSetCallback (const juce::String& message, bool recordHistory,
                                                       const juce::XmlElement* state)
    {
        edits.moduleViewControllerParamSetCallback (message, recordHistory, state);
    }
    virtual void moduleViewControllerMacroParamIndexSetCallback (const juce::String& message, bool recordHistory,
                                                                 const juce::XmlElement* state)
    {
        edits.moduleViewControllerMacroParamIndexSetCallback (message, recordHistory, state);
    }
    virtual void moduleViewControllerReplaceCallback (const juce::String& message, bool recordHistory,
                                                      const juce::XmlElement* state)
    {
        cabinets.moduleViewControllerReplaceCallback (message, recordHistory, state);
    }
    virtual void moduleViewControllerReplacePlusCallback (const juce::String& message, bool recordHistory,
                                                          const juce::XmlElement* state)
    {
        cabinets.moduleViewControllerReplacePlusCallback (message, recordHistory, state);
    }
    virtual void moduleViewControllerRevertReplacePlusCallback (const juce::String& message, bool recordHistory,
                                                                const juce::XmlElement* state)
    {
        cabinets.moduleViewControllerRevertReplacePlusCallback (message, recordHistory, state);
    }
    virtual void insertViewInsertPlusCallback (const juce::String& message, bool recordHistory,
                                               const juce::XmlElement* state)
    {
        cabinets.insertViewInsertPlusCallback (message, recordHistory, state);
    }
    virtual void insertViewRemovePlusCallback (const juce::String& message, bool recordHistory)
    {
        cabinets.insertViewRemovePlusCallback (message, recordHistory);
    }
    virtual void moduleContainerViewControllerLoadContainerPresetCallback (const juce::String& message,
                                                                           bool recordHistory,
                                                                           const juce::XmlElement* state)
    {
        containers.moduleContainerViewControllerLoadContainerPresetCallback (message, recordHistory, state);
    }

    // The objects that carry out each kind of edit.
    FloorEdits& floorEdits() { return edits; }
    AmpCabinetEdits& ampCabinetEdits() { return cabinets; }
    ContainerPresetEdits& containerPresetEdits() { return containers; }
    LiveSwitchMacros& liveSwitches() { return scenes; }
    FloorViewAttachment& views() { return attachment; }

private:
    struct Route;
    static const Route routes[];

    void timerCallback() override { attachment.handleAsyncRequests(); }

    // The context first: every edit object holds it.
    ControllerContext context { *this };
    AmpCabinetEdits cabinets { context };
    FloorEdits edits { context, cabinets };
    ContainerPresetEdits containers { context };
    LiveSwitchMacros scenes { context };
    FloorViewAttachment attachment { context, scenes, edits.getControllerFiles() };
};
