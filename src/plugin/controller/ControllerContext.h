#pragma once

#include "plugin/controller/ControllerInterfaces.h"
#include "plugin/floor/FloorModel.h"

#include <functional>
#include <memory>

// What every edit object of the floor controller works on: the main floor,
// its views, the window and the strips, with the steps all edits share.
// The controller owns it and wires it; the edit objects hold it by
// reference. Message thread, except floorModel, which the processor sets
// once and the audio thread may read.
class ControllerContext
{
public:
    // The controller's one message entry: every module, panel, insert point
    // and confirmation window reports to it.
    explicit ControllerContext (juce::ActionListener& messageEntry) : listener (messageEntry) {}

    juce::ActionListener& listener;

    // Set by the controller's wiring, read by the edit objects.
    FloorModel* floorModel = nullptr;
    FloorViewInterface* floorView = nullptr;
    juce::Component* editorComponent = nullptr;
    PluginEditorInterface* editor = nullptr;
    ViewportMoveViewInterface* viewportMoveViewL = nullptr;
    ViewportMoveViewInterface* viewportMoveViewR = nullptr;

    bool isAttached() const { return floorModel != nullptr && floorView != nullptr; }

    void arrangeModelInputsOutputs();
    void setInsertViewToFront();
    void setInsertViewToBack();
    // The floor view lays its panels out again (a panel changed its size).
    void arrangeViews();
    void checkUndoRedo();
    void record (std::unique_ptr<juce::XmlElement> entry);
    // arrangeModelInputsOutputs, setInsertViewToBack and the editor's undo buttons.
    void finishEdit();

    // Model and view together; null when the floor refused.
    ModuleModel* insertModuleAndView (int floorId, int column, int moduleId, const juce::XmlElement* state);
    void removeModuleAndView (int floorId, int column);
    // The panels of a container's lines, after the container's own.
    void addLineViews (ModuleModel& module);

    // fn on every panel in chain order (each container's line panels right
    // after it), then lineDone on each container panel.
    void forEachPanel (const std::function<void (ModuleViewControllerInterface&)>& fn,
                       const std::function<void (ModuleViewControllerInterface&)>& lineDone = nullptr);
    void forEachContainerLineView (const std::function<void (FloorViewInterface&)>& fn);
    void reloadAllPanels();
    void reloadPanel (int floorId, int column);
};
