#pragma once

#include "plugin/controller/ControllerInterfaces.h"
#include "plugin/floor/FloorModel.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <functional>
#include <memory>

class ModuleContainerModel;

// Carries out every edit of the floor. Views and widgets send it action
// messages; it changes the floor model and the views together and hands an
// undo entry for each edit to the editor, which passes it to the processor's
// history. Undo and redo call the edit operations directly with recording
// off (see FloorUndoReplay).
//
// Threads: everything runs on the message thread except
// setParameterAutomated and igniteLiveSwitchAsyncUI, which may come from the
// audio thread and touch only module values; the panels follow through
// flags that a timer polls on the message thread. The controller takes no
// lock.
class FloorController : public juce::ActionBroadcaster,
                        public juce::ActionListener,
                        private juce::Timer
{
public:
    // Creates the confirmation window (title, icon type, two layout values,
    // check box shown, check box ticked, check box text).
    using AlertFactory = std::function<std::unique_ptr<AlertWindowInterface> (
        const juce::String& title, int iconType, int, int, bool withCheckBox, bool, const juce::String& checkBoxText)>;

    static constexpr int pollIntervalMs = 50;
    static constexpr int numLiveSwitches = 8;

    FloorController();
    ~FloorController() override;

    // Set-up and views.
    virtual void setPluginEditorComponent (juce::Component* editor);
    virtual void setFloorModel (FloorModel* floor);
    virtual void setFloorView (FloorViewInterface* view, juce::StringArray* macroParameterNames);
    virtual void setViewportMoveViewL (ViewportMoveViewInterface* strip);
    virtual void setViewportMoveViewR (ViewportMoveViewInterface* strip);
    // Queues every module of the main floor for deletion.
    virtual void clearModel();
    // One panel per module, the lines' panels right after their container's.
    virtual void loadView();
    virtual void clearView();
    virtual void arrangeModelInputsOutputs();
    virtual void clearModules();
    virtual void setInsertViewToFront();
    virtual void setInsertViewToBack();

    void actionListenerCallback (const juce::String& message) override;

    // Edits. recordHistory builds and hands over the undo entry; stateElement
    // (never owned) is the stored state undo and redo pass back.
    virtual void insertViewInsertCallback (const juce::String& message, bool recordHistory,
                                           const juce::XmlElement* stateElement);
    virtual void insertViewInsertPlusCallback (const juce::String& message, bool recordHistory,
                                               const juce::XmlElement* stateElement);
    virtual void insertViewRemovePlusCallback (const juce::String& message, bool recordHistory);
    virtual void insertViewMoveCallback (const juce::String& message, bool recordHistory);
    virtual void iconTrashViewRemoveCallback (const juce::String& message, bool recordHistory);
    virtual void moduleViewControllerDuplicateCallback (const juce::String& message, bool recordHistory,
                                                        const juce::XmlElement* stateElement);
    virtual void moduleViewControllerReplaceCallback (const juce::String& message, bool recordHistory,
                                                      const juce::XmlElement* stateElement);
    virtual void moduleViewControllerReplacePlusCallback (const juce::String& message, bool recordHistory,
                                                          const juce::XmlElement* stateElement);
    virtual void moduleViewControllerRevertReplacePlusCallback (const juce::String& message, bool recordHistory,
                                                                const juce::XmlElement* stateElement);
    virtual void moduleViewControllerAddHistoryCallback (const juce::String& message, bool recordHistory,
                                                         const juce::XmlElement* stateElement);
    virtual void moduleViewControllerParamSetCallback (const juce::String& message, bool recordHistory,
                                                       const juce::XmlElement* stateElement);
    virtual void moduleViewControllerMacroParamIndexSetCallback (const juce::String& message, bool recordHistory,
                                                                 const juce::XmlElement* stateElement);
    virtual void moduleContainerViewControllerClearContainerPresetCallback (const juce::String& message,
                                                                            bool recordHistory,
                                                                            const juce::XmlElement* stateElement);
    virtual void moduleContainerViewControllerLoadContainerPresetCallback (const juce::String& message,
                                                                           bool recordHistory,
                                                                           const juce::XmlElement* stateElement);
    virtual void processorEditorLoadMasterPresetCallback (const juce::String& message);
    virtual void processorEditorClearMasterPresetCallback (const juce::String& message);

    // Live-switch scenes 0..7; other indexes are ignored.
    virtual void copyLiveSwitchCallback (const juce::String& message);
    virtual void swapLiveSwitchCallback (const juce::String& message);
    virtual void saveCurrentLiveSwitchCallback (const juce::String& message);
    virtual void copyLiveSwitchSetting (int source, int destination);
    virtual void swapLiveSwitchSetting (int a, int b);
    virtual void saveCurrentLiveSwitchSetting (int index);
    // Message thread: applies the scene and reloads the panels at once.
    virtual void igniteLiveSwitch (int index);
    // Any thread: applies the scene; the panels reload on the next poll.
    virtual void igniteLiveSwitchAsyncUI (int index);
    virtual void showLiveSwitchEditor (int index);
    virtual void hideLiveSwitchEditor();
    virtual void igniteUpdateMidiNames();

    // Any thread: sets the parameters driven by the macro on every module of
    // every floor, then raises automationPending for the editor.
    virtual void setParameterAutomated (int macroIndex, float value);
    // Message thread: the panels show the last macro change.
    void parameterAutomatedUiUpdate();

    FxListMenuInterface* getFxListMenu() const { return fxListMenu.get(); }
    // The module menu builder belongs to the views; its owner hands it over here.
    void setFxListMenu (std::unique_ptr<FxListMenuInterface> menu);
    void setAlertFactory (AlertFactory factory) { alertFactory = std::move (factory); }

    FloorModel* getFloorModel() const { return floorModel; }
    const juce::File& getLastWavFolder() const { return lastWavFolder; }
    const juce::File& getLastResponseFolder() const { return lastResponseFolder; }
    bool isConfirmationOpen() const { return alert != nullptr; }

    int getLastMacroIndex() const;
    float getLastMacroValue() const;

    // Message thread, called by the timer: reloads the panels after a scene
    // applied off the message thread, and re-arranges the channels after a
    // container's type changed there.
    void handleAsyncRequests();

    // Amplifier-and-cabinet pairs. The cabinet settings for an amplifier
    // kind, or null for any other id; the caller owns the element.
    static std::unique_ptr<juce::XmlElement> getModulePlusPreset (int ampId, int column);
    // The amplifier the signal passes last before (floorId, column), or -1.
    int getClosestAmpModuleId (int floorId, int column) const;
    // Kinds with the same non-zero number share their parameter names (20:
    // their parameter positions), so a replace passes settings between them.
    static int getSubCategoryId (int moduleId);
    // The settings a module of kind newId takes over from old when replacing
    // it, or null when it starts from its defaults.
    static std::unique_ptr<juce::XmlElement> getReplaceSettings (ModuleModel& old, int newId);

    // Raised on any thread, polled and cleared by the editor.
    std::atomic<bool> automationPending { false };
    // A scene was applied off the message thread; the panels must reload.
    std::atomic<bool> liveSwitchUiPending { false };

private:
    struct Route;
    static const Route routes[];

    void timerCallback() override { handleAsyncRequests(); }

    bool isAttached() const { return floorModel != nullptr && floorView != nullptr; }
    // arrangeModelInputsOutputs, setInsertViewToBack and the editor's undo buttons.
    void finishEdit();
    void checkUndoRedo();
    void record (std::unique_ptr<juce::XmlElement> entry);

    // Model and view together; null when the floor refused.
    ModuleModel* insertModuleAndView (int floorId, int column, int moduleId, const juce::XmlElement* state);
    ModuleModel* replaceModuleAndView (int floorId, int column, int moduleId, const juce::XmlElement* state);
    void removeModuleAndView (int floorId, int column);
    // A cabinet alone gets the settings of the nearest amplifier before it.
    ModuleModel* insertCabinet (int floorId, int column);
    ModuleModel* replaceByCabinet (int floorId, int column);
    void addLineViews (ModuleModel& module);

    ModuleContainerModel* containerAt (int floorId, int column) const;
    bool applyContainerState (ModuleContainerModel& container, int floorId, int column, const juce::XmlElement& state,
                              const juce::String& presetName);
    void reloadPanel (int floorId, int column);
    // Undo and redo of a control edit: apply on the module the message names, then reload its panel.
    void applyStoredState (const juce::String& message, const juce::XmlElement* stateElement,
                           const std::function<void (ModuleModel&)>& apply);

    // Message thread: fn on every panel in chain order (each container's line
    // panels right after it), then lineDone on each container panel.
    void forEachPanel (const std::function<void (ModuleViewControllerInterface&)>& fn,
                       const std::function<void (ModuleViewControllerInterface&)>& lineDone = nullptr);
    void reloadAllPanels();
    void forEachContainerLineView (const std::function<void (FloorViewInterface&)>& fn);
    // View work from preset reading may come from another thread.
    void runOnViews (const std::function<void()>& work);

    void applyScene (int index);
    static bool isScene (int index) { return index >= 0 && index < numLiveSwitches; }

    // The routes of actionListenerCallback.
    void routeInsert (const juce::String& m) { insertViewInsertCallback (m, true, nullptr); }
    void routeInsertPlus (const juce::String& m) { insertViewInsertPlusCallback (m, true, nullptr); }
    void routeRemovePlus (const juce::String& m) { insertViewRemovePlusCallback (m, true); }
    void routeMove (const juce::String& m) { insertViewMoveCallback (m, true); }
    void routeDragStarted (const juce::String&) { setInsertViewToFront(); }
    void routeDragEnded (const juce::String&) { setInsertViewToBack(); }
    void routeRemove (const juce::String& m) { iconTrashViewRemoveCallback (m, true); }
    void routePanelDragStarted (const juce::String&);
    void routePanelDragEnded (const juce::String&);
    void routeDuplicate (const juce::String& m) { moduleViewControllerDuplicateCallback (m, true, nullptr); }
    void routeReplace (const juce::String& m);
    void routeAddHistory (const juce::String& m) { moduleViewControllerAddHistoryCallback (m, true, nullptr); }
    void routeSetLastWavFolder (const juce::String& m);
    void routeConfirmed (const juce::String&);
    void routeCancelled (const juce::String&);
    void routeClearContainer (const juce::String& m);
    void routeLoadContainer (const juce::String& m);
    void routeLoadMasterPreset (const juce::String& m) { processorEditorLoadMasterPresetCallback (m); }
    void routeClearMasterPreset (const juce::String& m) { processorEditorClearMasterPresetCallback (m); }
    void routeLoadView (const juce::String&) { loadView(); }
    void routeClearModules (const juce::String&) { clearModules(); }
    void routeArrangeModels (const juce::String&);
    void routeArrangeViews (const juce::String&);
    void routeToEditor (const juce::String& m);
    void routeReloadPanels (const juce::String&) { reloadAllPanels(); }

    // The last macro change: index and value in one word, so a reader never
    // pairs the index of one change with the value of another.
    std::atomic<std::uint64_t> lastMacro { 0 };

    FloorModel* floorModel = nullptr;
    FloorViewInterface* floorView = nullptr;
    std::atomic<bool> viewAttached { false };
    std::atomic<bool> viewReloadPending { false };
    juce::Component* editorComponent = nullptr;
    PluginEditorInterface* editor = nullptr;
    juce::File lastWavFolder, lastResponseFolder;
    juce::Array<juce::File*> controllerFiles;
    ViewportMoveViewInterface* viewportMoveViewL = nullptr;
    ViewportMoveViewInterface* viewportMoveViewR = nullptr;
    std::unique_ptr<AlertWindowInterface> alert;
    AlertFactory alertFactory;
    juce::String pendingReplaceMessage;
    std::unique_ptr<FxListMenuInterface> fxListMenu;
};
