#include "plugin/controller/FloorController.h"

#include "plugin/controller/ActionMessageParts.h"
#include "plugin/documents/AppFolders.h"
#include "plugin/floor/ModuleContainerModel.h"
#include "plugin/floor/ModuleFactory.h"

#include <cstring>

struct FloorController::Route
{
    const char* sender;
    const char* verb;
    void (FloorController::*handle) (const juce::String&);
};

// Tested in this order; a message is routed by its leading sender and verb
// only, never by text found further on (a preset name or path may hold any
// text).
const FloorController::Route FloorController::routes[] = {
    { "InsertView", "insert", &FloorController::routeInsert },
    { "InsertView", "insertPlus", &FloorController::routeInsertPlus },
    { "InsertView", "removePlus", &FloorController::routeRemovePlus },
    { "InsertView", "move", &FloorController::routeMove },
    { "IconView", "mouseDrag", &FloorController::routeDragStarted },
    { "IconView", "mouseUp", &FloorController::routeDragEnded },
    { "IconTrashView", "remove", &FloorController::routeRemove },
    { "ModuleViewController", "remove", &FloorController::routeRemove },
    { "ModuleViewController", "mouseDrag", &FloorController::routePanelDragStarted },
    { "ModuleViewController", "mouseUp", &FloorController::routePanelDragEnded },
    { "ModuleViewController", "duplicate", &FloorController::routeDuplicate },
    { "ModuleViewController", "replace", &FloorController::routeReplace },
    { "ModuleViewController", "replacePlus", &FloorController::routeReplace },
    { "ModuleViewController", "addHistory", &FloorController::routeAddHistory },
    { "ModuleViewController", "setLastWavFolder", &FloorController::routeSetLastWavFolder },
    { "TolvexAlertComponent", "okButtonClicked", &FloorController::routeConfirmed },
    { "TolvexAlertComponent", "cancelButtonClicked", &FloorController::routeCancelled },
    { "ModuleContainerViewController", "clearContainerPreset", &FloorController::routeClearContainer },
    { "ModuleContainerViewController", "loadContainerPreset", &FloorController::routeLoadContainer },
    { "QuorvelOneV2PluginAudioProcessorEditor", "loadMasterPreset", &FloorController::routeLoadMasterPreset },
    { "QuorvelOneV2PluginAudioProcessorEditor", "clearMasterPreset", &FloorController::routeClearMasterPreset },
    { "QuorvelOneV2PluginAudioProcessorEditor", "loadView", &FloorController::routeLoadView },
    { "QuorvelOneV2PluginAudioProcessorEditor", "clearModules", &FloorController::routeClearModules },
    { "ModuleViewController", "arrangeModelInputsOutputs", &FloorController::routeArrangeModels },
    { "ModuleContainerViewController", "arrangeModuleView", &FloorController::routeArrangeViews },
    { "Tolvex2StateLiveButton", "copyLiveSetting", &FloorController::routeToEditor },
    { "Tolvex2StateLiveButton", "swapLiveSetting", &FloorController::routeToEditor },
    { "Tolvex2StateLiveButton", "saveCurrentLiveSetting", &FloorController::routeToEditor },
    { "igniteLiveSwitchAsyncUI", "", &FloorController::routeReloadPanels },
    { "PluginProcessor", "midiLearnt", &FloorController::routeToEditor },
    { "TolvexMacroSwitchRadio", "paramChanged", &FloorController::routeToEditor },
    { "Tolvex2StateLiveButton", "midiLearn", &FloorController::routeToEditor },
    { "Tolvex2StateLiveButton", "midiClear", &FloorController::routeToEditor },
    { "Tolvex2StateLiveButton", "allMidiClear", &FloorController::routeToEditor },
    { "Tolvex2StateLiveButtonRadio", "paramChanged", &FloorController::routeToEditor },
    { "TolvexMacroParameterKnob", "midiLearn", &FloorController::routeToEditor },
    { "TolvexMacroParameterKnob", "midiClear", &FloorController::routeToEditor },
    { "TolvexMacroParameterKnob", "allMidiClear", &FloorController::routeToEditor },
    { "Tolvex2StateMacroToggleButton", "midiLearn", &FloorController::routeToEditor },
    { "Tolvex2StateMacroToggleButton", "midiClear", &FloorController::routeToEditor },
    { "Tolvex2StateMacroToggleButton", "allMidiClear", &FloorController::routeToEditor },
};

FloorController::FloorController()
{
    lastWavFolder = AppFolders::userMusicFolder().getChildFile ("Tolvex");
    lastResponseFolder = lastWavFolder;
    controllerFiles.add (&lastWavFolder);
    controllerFiles.add (&lastResponseFolder);
    addActionListener (this);
    startTimer (pollIntervalMs);
}

FloorController::~FloorController()
{
    stopTimer();
    removeAllActionListeners();
    alert.reset();
    fxListMenu.reset();
    floorView = nullptr;
    editor = nullptr;
    editorComponent = nullptr;
    viewportMoveViewL = viewportMoveViewR = nullptr;
}

//==============================================================================
void FloorController::setPluginEditorComponent (juce::Component* component)
{
    editorComponent = component;
    editor = dynamic_cast<PluginEditorInterface*> (component);
    if (floorView != nullptr)
    {
        floorView->setPluginEditorComponent (component);
        floorView->setControllerFilesArray (&controllerFiles);
        floorView->setFxListMenu (fxListMenu.get());
    }
}

void FloorController::setFloorModel (FloorModel* floor)
{
    floorModel = floor;
}

void FloorController::setFloorView (FloorViewInterface* view, juce::StringArray* macroParameterNames)
{
    floorView = view;
    viewAttached = view != nullptr;
    if (view == nullptr)
    {
        // The question belongs to the window that is closing.
        alert.reset();
        pendingReplaceMessage.clear();
        return;
    }
    view->setMacroParameterNames (macroParameterNames);
    for (int i = 0; i < view->getInsertComponentNum(); ++i)
        if (auto* insert = view->getInsertComponent (i))
            insert->addActionListener (this);
}

void FloorController::setViewportMoveViewL (ViewportMoveViewInterface* strip)
{
    viewportMoveViewL = strip;
}

void FloorController::setViewportMoveViewR (ViewportMoveViewInterface* strip)
{
    viewportMoveViewR = strip;
}

void FloorController::setFxListMenu (std::unique_ptr<FxListMenuInterface> menu)
{
    fxListMenu = std::move (menu);
    if (floorView != nullptr)
        floorView->setFxListMenu (fxListMenu.get());
}

void FloorController::runOnViews (const std::function<void()>& work)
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

void FloorController::clearModel()
{
    if (floorModel != nullptr)
        floorModel->clearModule (0);
}

void FloorController::clearView()
{
    runOnViews ([this] {
        if (floorView != nullptr)
            floorView->clearModule (0);
    });
}

void FloorController::loadView()
{
    runOnViews ([this] {
        if (floorModel == nullptr || floorView == nullptr)
            return;
        floorView->setActionListener (this);
        for (int column = 0; column < floorModel->getModuleNum(); ++column)
        {
            auto* module = floorModel->getModule (column);
            juce::String name (module->getName());
            floorView->addModule (module, 0, name, this);
            addLineViews (*module);
        }
        setInsertViewToBack();
    });
}

void FloorController::addLineViews (ModuleModel& module)
{
    for (int line = 0; module.isContainer() && line < 2; ++line)
    {
        auto* floor = module.getFloor (line);
        for (int column = 0; floor != nullptr && column < floor->getModuleNum(); ++column)
        {
            auto* lineModule = floor->getModule (column);
            juce::String name (lineModule->getName());
            floorView->addModule (lineModule, floor->getFloorId(), name, this);
        }
    }
}

void FloorController::arrangeModelInputsOutputs()
{
    if (floorModel != nullptr)
        floorModel->arrangeModelInputsOutputs();
}

void FloorController::clearModules()
{
    if (floorModel != nullptr)
        floorModel->clearModule (0);
    if (floorView != nullptr)
        floorView->clearModule (0);
    arrangeModelInputsOutputs();
    setInsertViewToBack();
    checkUndoRedo();
}

void FloorController::forEachContainerLineView (const std::function<void (FloorViewInterface&)>& fn)
{
    for (int column = 0; floorView != nullptr && column < floorView->getModuleNum(); ++column)
        if (auto* panel = floorView->getModule (column); panel != nullptr && panel->isContainer())
            for (int line = 0; line < 2; ++line)
                if (auto* lineView = panel->getFloor (line))
                    fn (*lineView);
}

void FloorController::setInsertViewToFront()
{
    if (floorView == nullptr)
        return;
    floorView->makeAllInsertToFront();
    forEachContainerLineView ([] (FloorViewInterface& line) { line.makeAllInsertToFront(); });
    for (auto* strip : { viewportMoveViewL, viewportMoveViewR })
        if (strip != nullptr)
            strip->setStripVisible (strip->shouldVisible());
}

void FloorController::setInsertViewToBack()
{
    if (floorView == nullptr)
        return;
    floorView->makeAllInsertToBack();
    forEachContainerLineView ([] (FloorViewInterface& line) { line.makeAllInsertToBack(); });
    for (auto* strip : { viewportMoveViewL, viewportMoveViewR })
    {
        if (strip != nullptr)
        {
            strip->stopScrolling();
            strip->setStripVisible (false);
        }
    }
}

void FloorController::processorEditorLoadMasterPresetCallback (const juce::String&)
{
    loadView();
    arrangeModelInputsOutputs();
    setInsertViewToBack();
    checkUndoRedo();
}

void FloorController::processorEditorClearMasterPresetCallback (const juce::String&)
{
    clearModules();
    arrangeModelInputsOutputs();
    setInsertViewToBack();
    checkUndoRedo();
}

//==============================================================================
void FloorController::actionListenerCallback (const juce::String& message)
{
    const ActionMessageParts parsed (message);
    for (const auto& route : routes)
    {
        if (parsed.is (route.sender, route.verb))
        {
            (this->*route.handle) (message);
            return;
        }
    }
}

void FloorController::routePanelDragStarted (const juce::String&)
{
    setInsertViewToFront();
    if (editor != nullptr)
        editor->showTrashIcon();
}

void FloorController::routePanelDragEnded (const juce::String&)
{
    setInsertViewToBack();
    if (editor != nullptr)
        editor->hideTrashIcon();
}

void FloorController::routeSetLastWavFolder (const juce::String& message)
{
    MessageFieldReader fields (message);
    const auto path = fields.rest (" path:");
    // A relative or empty text names no folder.
    if (juce::File::isAbsolutePath (path))
        lastWavFolder = juce::File (path);
}

void FloorController::routeArrangeModels (const juce::String&)
{
    arrangeModelInputsOutputs();
    setInsertViewToBack();
}

void FloorController::routeArrangeViews (const juce::String&)
{
    if (floorView == nullptr)
        return;
    floorView->arrangeModule();
    floorView->animateModule();
    floorView->makeAllInsertToBack();
}

void FloorController::routeToEditor (const juce::String& message)
{
    if (editor != nullptr)
        editor->actionListenerCallback (message);
}

void FloorController::routeClearContainer (const juce::String& message)
{
    moduleContainerViewControllerClearContainerPresetCallback (message, true, nullptr);
}

void FloorController::routeLoadContainer (const juce::String& message)
{
    moduleContainerViewControllerLoadContainerPresetCallback (message, true, nullptr);
}

//==============================================================================
void FloorController::routeReplace (const juce::String& message)
{
    if (floorView == nullptr || floorModel == nullptr)
    {
        setInsertViewToBack();
        return;
    }

    const ActionMessageParts parsed (message);
    const bool plus = parsed.getVerb() == "replacePlus";
    MessageFieldReader fields (message);
    const int floorId = fields.integer (" floorId:", " column:");
    const int column = fields.integer (" column:", " moduleId:");
    const int newId = plus ? fields.integer (" moduleId:", " secondmoduleId:") : fields.restInteger (" moduleId:");

    // A stale position asks nothing.
    auto* current = floorModel->getModule (floorId, column);
    if (current == nullptr)
    {
        setInsertViewToBack();
        return;
    }

    pendingReplaceMessage = message;
    if (parsed.getModifier() == "noWarning")
    {
        if (plus)
            moduleViewControllerReplacePlusCallback (pendingReplaceMessage, true, nullptr);
        else
            moduleViewControllerReplaceCallback (pendingReplaceMessage, true, nullptr);
        return;
    }

    alert.reset();
    if (alertFactory != nullptr)
        alert = alertFactory ("Tolvex Alert Window", 1, 1, 3, false, false, {});
    if (alert == nullptr)
    {
        // No window to ask with: nothing is replaced unasked.
        pendingReplaceMessage.clear();
        setInsertViewToBack();
        return;
    }

    alert->needChangeParentModal (false);
    alert->addAnswerListener (this);
    if (editorComponent != nullptr)
        alert->centreOver (*editorComponent, 486, 200);

    const bool pairEnding = plus && ModuleCatalogue::isAmp (newId);
    juce::String question;
    question << "Are you sure you want to replace module" << "\n\n"
             << "\"" << current->getName() << "\"" << " with " << "\"" << getModuleNameFromId (newId)
             << (pairEnding ? " + Cabinet Modeler\"?" : "\"?");
    alert->setTitle (question);
    alert->show (2, 1, {});
    alert->bringToFront();
    setInsertViewToBack();
}

void FloorController::routeConfirmed (const juce::String&)
{
    // Only the answer to the question this controller asked.
    if (alert == nullptr)
        return;
    const auto message = pendingReplaceMessage;
    pendingReplaceMessage.clear();
    if (ActionMessageParts (message).getVerb() == "replacePlus")
        moduleViewControllerReplacePlusCallback (message, true, nullptr);
    else
        moduleViewControllerReplaceCallback (message, true, nullptr);
    alert.reset();
}

void FloorController::routeCancelled (const juce::String&)
{
    pendingReplaceMessage.clear();
    alert.reset();
}

//==============================================================================
void FloorController::checkUndoRedo()
{
    if (editor != nullptr)
        editor->checkUndoRedoAvailable();
}

void FloorController::record (std::unique_ptr<juce::XmlElement> entry)
{
    if (editor != nullptr)
        editor->addXmlHistory (std::move (entry), true);
}

void FloorController::finishEdit()
{
    arrangeModelInputsOutputs();
    setInsertViewToBack();
    checkUndoRedo();
}

void FloorController::forEachPanel (const std::function<void (ModuleViewControllerInterface&)>& fn,
                                    const std::function<void (ModuleViewControllerInterface&)>& lineDone)
{
    for (int column = 0; floorView != nullptr && column < floorView->getModuleNum(); ++column)
    {
        auto* panel = floorView->getModule (column);
        if (panel == nullptr)
            continue;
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

void FloorController::reloadAllPanels()
{
    forEachPanel ([] (ModuleViewControllerInterface& panel) { panel.loadParameterState(); });
}

void FloorController::reloadPanel (int floorId, int column)
{
    if (auto* panel = floorView != nullptr ? floorView->getModule (floorId, column) : nullptr)
    {
        panel->loadParameterState();
        panel->repaintPanel();
    }
}

//==============================================================================
void FloorController::copyLiveSwitchCallback (const juce::String& message)
{
    MessageFieldReader fields (message);
    const int source = fields.integer (" sourceIndex:", " destinationIndex:");
    copyLiveSwitchSetting (source, fields.restInteger (" destinationIndex:"));
}

void FloorController::swapLiveSwitchCallback (const juce::String& message)
{
    MessageFieldReader fields (message);
    const int a = fields.integer (" sourceIndex:", " destinationIndex:");
    swapLiveSwitchSetting (a, fields.restInteger (" destinationIndex:"));
}

void FloorController::saveCurrentLiveSwitchCallback (const juce::String& message)
{
    MessageFieldReader fields (message);
    saveCurrentLiveSwitchSetting (fields.restInteger (" currentIndex:"));
}

void FloorController::copyLiveSwitchSetting (int source, int destination)
{
    if (floorModel == nullptr || ! isScene (source) || ! isScene (destination))
        return;
    floorModel->forEachModuleInChain ([source, destination] (ModuleModel& m) {
        m.setLiveSwitchValue (destination, m.getLiveSwitchValue (source));
    });
    if (editor != nullptr)
        editor->copyLiveSwitchName (source, destination);
}

void FloorController::swapLiveSwitchSetting (int a, int b)
{
    if (floorModel == nullptr || ! isScene (a) || ! isScene (b))
        return;
    floorModel->forEachModuleInChain ([a, b] (ModuleModel& m) {
        const bool flagA = m.getLiveSwitchValue (a);
        m.setLiveSwitchValue (a, m.getLiveSwitchValue (b));
        m.setLiveSwitchValue (b, flagA);
    });
    if (editor != nullptr)
        editor->swapLiveSwitchName (a, b);
}

void FloorController::saveCurrentLiveSwitchSetting (int index)
{
    if (floorModel == nullptr || ! isScene (index))
        return;
    floorModel->forEachModuleInChain ([index] (ModuleModel& m) {
        m.setLiveSwitchValue (index, m.getParameterNum() > 0 && m.getParameter (0) > 0.5f);
    });
    if (editor != nullptr)
        editor->saveCurrentLiveSwitchName (index);
}

void FloorController::applyScene (int index)
{
    floorModel->forEachModuleInChain ([index] (ModuleModel& m) {
        if (m.getParameterNum() > 0)
        {
            m.setParameter (0, m.getLiveSwitchValue (index) ? 1.0f : 0.0f);
            m.requestCalcParameter (0);
        }
    });
}

void FloorController::igniteLiveSwitch (int index)
{
    if (floorModel == nullptr || ! isScene (index))
        return;
    applyScene (index);
    reloadAllPanels();
}

void FloorController::igniteLiveSwitchAsyncUI (int index)
{
    if (floorModel == nullptr || ! isScene (index))
        return;
    applyScene (index);
    // Polled by the timer: posting a message would allocate on the audio thread.
    liveSwitchUiPending = true;
}

void FloorController::showLiveSwitchEditor (int index)
{
    if (floorModel == nullptr || floorView == nullptr || ! isScene (index))
        return;
    floorView->showLiveSwitchEditor();

    auto show = [this, index] (ModuleModel& module, int floorId, int column) {
        auto* panel = floorView->getModule (floorId, column);
        if (panel != nullptr)
            panel->showLiveSwitchEditor (index, module.getLiveSwitchValue (index));
        return panel;
    };
    for (int column = 0; column < floorModel->getModuleNum(); ++column)
    {
        auto* module = floorModel->getModule (column);
        auto* panel = show (*module, 0, column);
        if (! module->isContainer())
            continue;
        for (int line = 0; line < 2; ++line)
            if (auto* floor = module->getFloor (line))
                for (int k = 0; k < floor->getModuleNum(); ++k)
                    show (*floor->getModule (k), floor->getFloorId(), k);
        for (int line = 0; panel != nullptr && panel->isContainer() && line < 2; ++line)
            if (auto* lineView = panel->getFloor (line))
                lineView->showLiveSwitchEditor();
    }
}

void FloorController::hideLiveSwitchEditor()
{
    if (floorModel == nullptr || floorView == nullptr)
        return;
    floorView->hideLiveSwitchEditor();
    forEachPanel ([] (ModuleViewControllerInterface& panel) { panel.hideLiveSwitchEditor(); },
                  [] (ModuleViewControllerInterface& container) {
                      for (int line = 0; line < 2; ++line)
                          if (auto* lineView = container.getFloor (line))
                              lineView->hideLiveSwitchEditor();
                  });
}

void FloorController::igniteUpdateMidiNames()
{
    if (floorModel == nullptr || floorView == nullptr || editor == nullptr)
        return;
    editor->loadLiveSwitchNames();
    editor->loadMacroParameterNames();
    editor->loadOtherMidiAddress();
}

//==============================================================================
namespace
{
std::uint64_t packMacro (int index, float value)
{
    std::uint32_t bits;
    std::memcpy (&bits, &value, sizeof bits);
    return ((std::uint64_t) (std::uint32_t) index << 32) | bits;
}
} // namespace

int FloorController::getLastMacroIndex() const
{
    return (int) (std::uint32_t) (lastMacro.load() >> 32);
}

float FloorController::getLastMacroValue() const
{
    const auto bits = (std::uint32_t) (lastMacro.load() & 0xffffffffu);
    float value;
    std::memcpy (&value, &bits, sizeof value);
    return value;
}

void FloorController::setParameterAutomated (int macroIndex, float value)
{
    if (floorModel == nullptr)
        return;
    lastMacro = packMacro (macroIndex, value);
    floorModel->forEachModuleInChain ([macroIndex, value] (ModuleModel& m) { m.setParameterAutomated (macroIndex, value); });
    automationPending = true;
}

void FloorController::parameterAutomatedUiUpdate()
{
    const int index = getLastMacroIndex();
    const float value = getLastMacroValue();
    forEachPanel ([index, value] (ModuleViewControllerInterface& panel) { panel.setParameterAutomated (index, value); });
}

void FloorController::handleAsyncRequests()
{
    if (viewReloadPending.exchange (false))
    {
        const auto lock = RealtimeModuleList::lockWriters();
        clearView();
        loadView();
    }

    if (liveSwitchUiPending.exchange (false))
        reloadAllPanels();

    if (floorModel == nullptr)
        return;
    bool arrange = false;
    floorModel->forEachModuleInChain ([&arrange] (ModuleModel& m) {
        if (m.isContainer() && static_cast<ModuleContainerModel&> (m).takeArrangeRequest())
            arrange = true;
    });
    if (arrange)
    {
        arrangeModelInputsOutputs();
        setInsertViewToBack();
    }
}
