#pragma once

#include "plugin/controller/ControllerContext.h"

#include <atomic>
#include <functional>
#include <memory>

class LiveSwitchMacros;

// The floor controller's side of the window: attaching and detaching the
// floor view, the window and the edge strips, building the panels from the
// model and clearing them, the main preset's reloads, the drag feedback,
// and the poll that catches up with work asked for off the message thread.
//
// Threads: clearView and loadView may come from a host thread restoring a
// state; the views then rebuild on the next poll. Everything else runs on
// the message thread.
class FloorViewAttachment
{
public:
    // folders: the last file choices' folders the panels start in.
    FloorViewAttachment (ControllerContext& shared, LiveSwitchMacros& liveSwitches, juce::Array<juce::File*>& folders);

    // editor: the window the views place their dialogs and drags over;
    // link: what the controller asks of it.
    void setPluginEditorComponent (juce::Component* editor, PluginEditorInterface* link);
    void setFloorView (FloorViewInterface* view, juce::StringArray* macroParameterNames);
    void setViewportMoveViewL (ViewportMoveViewInterface* strip) { context.viewportMoveViewL = strip; }
    void setViewportMoveViewR (ViewportMoveViewInterface* strip) { context.viewportMoveViewR = strip; }
    FxListMenuInterface* getFxListMenu() const { return fxListMenu.get(); }
    void setFxListMenu (std::unique_ptr<FxListMenuInterface> menu);

    // Queues every module of the main floor for deletion.
    void clearModel();
    // One panel per module, the lines' panels right after their container's.
    void loadView();
    void clearView();
    void clearModules();
    void processorEditorLoadMasterPresetCallback (const juce::String& message);
    void processorEditorClearMasterPresetCallback (const juce::String& message);

    // A panel dragged: the insert points come to the front and the trash shows.
    void panelDragStarted();
    void panelDragEnded();

    // Message thread, called by the controller's timer: rebuilds the views
    // after a state restored on a host thread, reloads the panels after a
    // scene applied off the message thread, and re-arranges the channels
    // after a container's type changed there.
    void handleAsyncRequests();

private:
    // View work from preset reading may come from another thread.
    void runOnViews (const std::function<void()>& work);

    ControllerContext& context;
    LiveSwitchMacros& scenes;
    juce::Array<juce::File*>& controllerFiles;
    std::atomic<bool> viewAttached { false };
    std::atomic<bool> viewReloadPending { false };
    std::unique_ptr<FxListMenuInterface> fxListMenu;
};
