/*
 * Carries out the steps that the floor edits share, keeping the floor model and its views in line
 * with each other. Inserting, removing and adding line panels use the pointers unchecked, so the
 * context must be attached by then; the other steps do nothing for a pointer that is null. Walks
 * over panels cover the main floor and the two lines of each container on it.
 */
#include "plugin/controller/ControllerContext.h"

void ControllerContext::arrangeModelInputsOutputs()
{
    if (floorModel != nullptr)
        floorModel->arrangeModelInputsOutputs();
}

void ControllerContext::setInsertViewToFront()
{
    if (floorView == nullptr)
        return;
    floorView->makeAllInsertToFront();
    forEachContainerLineView ([] (FloorViewInterface& line) { line.makeAllInsertToFront(); });
    // shouldVisible is asked anew on each call, so a strip with nothing left to scroll to is
    // hidden here.
    for (auto* strip : { viewportMoveViewL, viewportMoveViewR })
        if (strip != nullptr)
            strip->setStripVisible (strip->shouldVisible());
}

void ControllerContext::setInsertViewToBack()
{
    if (floorView == nullptr)
        return;
    floorView->makeAllInsertToBack();
    forEachContainerLineView ([] (FloorViewInterface& line) { line.makeAllInsertToBack(); });
    for (auto* strip : { viewportMoveViewL, viewportMoveViewR })
    {
        if (strip != nullptr)
        {
            // Stopped before hiding, so that a hidden strip does not go on scrolling the floor.
            strip->stopScrolling();
            strip->setStripVisible (false);
        }
    }
}

void ControllerContext::arrangeViews()
{
    if (floorView == nullptr)
        return;
    floorView->arrangeModule();
    floorView->animateModule();
    floorView->makeAllInsertToBack();
}

void ControllerContext::checkUndoRedo()
{
    if (editor != nullptr)
        editor->checkUndoRedoAvailable();
}

void ControllerContext::record (std::unique_ptr<juce::XmlElement> entry)
{
    // Ownership passes to the editor; without one the entry is destroyed on return.
    if (editor != nullptr)
        editor->addXmlHistory (std::move (entry), true);
}

// Call it after record, so that the undo buttons are checked with the new entry in place.
void ControllerContext::finishEdit()
{
    arrangeModelInputsOutputs();
    setInsertViewToBack();
    checkUndoRedo();
}

ModuleModel* ControllerContext::insertModuleAndView (int floorId, int column, int moduleId, const juce::XmlElement* state)
{
    // The model goes first because the view needs the module and its final column: on a floor of
    // three modules, column 10 lands at 3 and the view is told 3.
    auto* module = floorModel->insertModule (floorId, column, moduleId, state, &listener);
    if (module == nullptr)
        return nullptr;
    // The column it landed in: an out-of-range column appends.
    floorView->insertModule (module, floorId, module->place().column, moduleId, &listener);
    // A container built from a state can already hold modules in its lines, and they need panels
    // too.
    addLineViews (*module);
    return module;
}

void ControllerContext::removeModuleAndView (int floorId, int column)
{
    floorModel->removeModule (floorId, column);
    floorView->removeModule (floorId, column, true);
}

void ControllerContext::addLineViews (ModuleModel& module)
{
    // An ordinary module ends the loop at once. A container's old line panels must be gone by now,
    // since each module found gets a new one.
    for (int line = 0; module.isContainer() && line < 2; ++line)
    {
        auto* floor = module.getFloor (line);
        for (int column = 0; floor != nullptr && column < floor->getModuleNum(); ++column)
        {
            auto* lineModule = floor->getModule (column);
            // addModule takes a non-const reference, so it is given a local copy.
            juce::String name (lineModule->getName());
            floorView->addModule (lineModule, floor->getFloorId(), name, &listener);
        }
    }
}

void ControllerContext::forEachPanel (const std::function<void (ModuleViewControllerInterface&)>& fn,
                                      const std::function<void (ModuleViewControllerInterface&)>& lineDone)
{
    for (int column = 0; floorView != nullptr && column < floorView->getModuleNum(); ++column)
    {
        auto* panel = floorView->getModule (column);
        if (panel == nullptr)
            continue;
        // For a module A and a container C with lines x, y and z, fn sees A, C, x, y, z, and
        // lineDone then gets C.
        fn (*panel);
        if (! panel->isContainer())
            continue;
        for (int line = 0; line < 2; ++line)
            if (auto* lineView = panel->getFloor (line))
                for (int k = 0; k < lineView->getModuleNum(); ++k)
                    if (auto* linePanel = lineView->getModule (k))
                        fn (*linePanel);
        if (lineDone != nullptr)
            lineDone (*panel);
    }
}

void ControllerContext::forEachContainerLineView (const std::function<void (FloorViewInterface&)>& fn)
{
    // The main floor's own view is not passed to fn, so callers handle it themselves.
    for (int column = 0; floorView != nullptr && column < floorView->getModuleNum(); ++column)
        if (auto* panel = floorView->getModule (column); panel != nullptr && panel->isContainer())
            for (int line = 0; line < 2; ++line)
                if (auto* lineView = panel->getFloor (line))
                    fn (*lineView);
}

void ControllerContext::reloadAllPanels()
{
    forEachPanel ([] (ModuleViewControllerInterface& panel) { panel.loadParameterState(); });
}

void ControllerContext::reloadPanel (int floorId, int column)
{
    // Without a view, or with no panel at that position, nothing is reloaded.
    if (auto* panel = floorView != nullptr ? floorView->getModule (floorId, column) : nullptr)
    {
        panel->loadParameterState();
        panel->repaintPanel();
    }
}
