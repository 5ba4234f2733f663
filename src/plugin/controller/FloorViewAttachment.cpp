#include "plugin/controller/FloorViewAttachment.h"

#include "plugin/controller/LiveSwitchMacros.h"
#include "plugin/floor/ModuleContainerModel.h"

FloorViewAttachment::FloorViewAttachment (ControllerContext& shared, LiveSwitchMacros& liveSwitches,
                                          juce::Array<juce::File*>& folders)
    : context (shared), scenes (liveSwitches), controllerFiles (folders)
{
}

void FloorViewAttachment::setPluginEditorComponent (juce::Component* component, PluginEditorInterface* link)
{
    context.editorComponent = component;
    context.editor = link;
    if (auto* floorView = context.floorView)
    {
        floorView->setPluginEditorComponent (component);
        floorView->setControllerFilesArray (&controllerFiles);
        floorView->setFxListMenu (fxListMenu.get());
    }
}

void FloorViewAttachment::setFloorView (FloorViewInterface* view, juce::StringArray* macroParameterNames)
{
    context.floorView = view;
    viewAttached = view != nullptr;
    if (view == nullptr)
        return;
    view->setMacroParameterNames (macroParameterNames);
    for (int i = 0; i < view->getInsertComponentNum(); ++i)
        if (auto* insert = view->getInsertComponent (i))
            insert->addActionListener (&context.listener);
}

void FloorViewAttachment::setFxListMenu (std::unique_ptr<FxListMenuInterface> menu)
{
    fxListMenu = std::move (menu);
    if (context.floorView != nullptr)
        context.floorView->setFxListMenu (fxListMenu.get());
}

void FloorViewAttachment::runOnViews (const std::function<void()>& work)
{
    if (! viewAttached.load())
        return;
    auto* manager = juce::MessageManager::getInstanceWithoutCreating();
    if (manager == nullptr || manager->isThisTheMessageThread())
    {
        work();
        return;
    }
    // A state restored on a host thread: the views are rebuilt from the model
    // by the timer. Waiting here for the message thread could deadlock with
    // it waiting for the floor's writers' lock this thread holds.
    viewReloadPending = true;
}

void FloorViewAttachment::clearModel()
{
    if (context.floorModel != nullptr)
        context.floorModel->clearModule (0);
}

void FloorViewAttachment::clearView()
{
    runOnViews ([this] {
        if (context.floorView != nullptr)
            context.floorView->clearModule (0);
    });
}

void FloorViewAttachment::loadView()
{
    runOnViews ([this] {
        auto* floorModel = context.floorModel;
        auto* floorView = context.floorView;
        if (floorModel == nullptr || floorView == nullptr)
            return;
        floorView->setActionListener (&context.listener);
        for (int column = 0; column < floorModel->getModuleNum(); ++column)
        {
            auto* module = floorModel->getModule (column);
            juce::String name (module->getName());
            floorView->addModule (module, 0, name, &context.listener);
            context.addLineViews (*module);
        }
        context.setInsertViewToBack();
    });
}

void FloorViewAttachment::clearModules()
{
    if (context.floorModel != nullptr)
        context.floorModel->clearModule (0);
    if (context.floorView != nullptr)
        context.floorView->clearModule (0);
    context.finishEdit();
}

void FloorViewAttachment::processorEditorLoadMasterPresetCallback (const juce::String&)
{
    loadView();
    context.finishEdit();
}

void FloorViewAttachment::processorEditorClearMasterPresetCallback (const juce::String&)
{
    clearModules();
    context.finishEdit();
}

void FloorViewAttachment::panelDragStarted()
{
    context.setInsertViewToFront();
    if (context.editor != nullptr)
        context.editor->showTrashIcon();
}

void FloorViewAttachment::panelDragEnded()
{
    context.setInsertViewToBack();
    if (context.editor != nullptr)
        context.editor->hideTrashIcon();
}

void FloorViewAttachment::handleAsyncRequests()
{
    if (viewReloadPending.exchange (false))
    {
        const auto lock = RealtimeModuleList::lockWriters();
        clearView();
        loadView();
    }

    if (scenes.liveSwitchUiPending.exchange (false))
        context.reloadAllPanels();

    auto* floorModel = context.floorModel;
    if (floorModel == nullptr)
        return;
    bool arrange = false;
    floorModel->forEachModuleInChain ([&arrange] (ModuleModel& m) {
        if (m.isContainer() && static_cast<ModuleContainerModel&> (m).takeArrangeRequest())
            arrange = true;
    });
    if (arrange)
    {
        context.arrangeModelInputsOutputs();
        context.setInsertViewToBack();
    }
}
