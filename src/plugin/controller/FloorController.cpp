/*
 * Routes action messages from the views to the object that carries out each kind of edit. The
 * constructor makes the controller a listener to itself, so a message sent through its broadcaster
 * side comes back to actionListenerCallback, which walks the table from the top and runs the first
 * row whose words lead the message. Rows that call an operation with a recording flag pass true,
 * because they start from the user; undo and redo call the same operations directly. Closing the
 * window or destroying the controller also closes a pending replace question.
 */
#include "plugin/controller/FloorController.h"

#include "plugin/controller/ActionRoutes.h"

namespace
{
// Shared handler for the rows whose message goes on whole. It is a free function outside the
// class, so it reaches the live switches through the public accessor, while the lambdas in the
// table can use private members.
void toEditor (FloorController& c, const juce::String& message)
{
    c.liveSwitches().passToEditor (message);
}
} // namespace

// The handler is a plain function pointer, so a lambda in the table must capture nothing;
// everything it needs comes in through the controller reference and the message.
struct FloorController::Route
{
    const char* words;
    void (*handle) (FloorController&, const juce::String&);
};

// Tested in this order; a message is routed by its leading sender and verb
// only, never by text found further on (a preset name or path may hold any
// text). Each route hands the message to the object for its kind of edit.
const FloorController::Route FloorController::routes[] = {
    { "InsertView insert",
      [] (FloorController& c, const juce::String& m) { c.edits.insertViewInsertCallback (m, true, nullptr); } },
    { "InsertView insertPlus",
      [] (FloorController& c, const juce::String& m) { c.cabinets.insertViewInsertPlusCallback (m, true, nullptr); } },
    { "InsertView removePlus",
      [] (FloorController& c, const juce::String& m) { c.cabinets.insertViewRemovePlusCallback (m, true); } },
    { "InsertView move",
      [] (FloorController& c, const juce::String& m) { c.edits.insertViewMoveCallback (m, true); } },
    { "IconView mouseDrag", [] (FloorController& c, const juce::String&) { c.context.setInsertViewToFront(); } },
    { "IconView mouseUp", [] (FloorController& c, const juce::String&) { c.context.setInsertViewToBack(); } },
    { "IconTrashView remove",
      [] (FloorController& c, const juce::String& m) { c.edits.iconTrashViewRemoveCallback (m, true); } },
    { "ModuleViewController remove",
      [] (FloorController& c, const juce::String& m) { c.edits.iconTrashViewRemoveCallback (m, true); } },
    { "ModuleViewController mouseDrag",
      [] (FloorController& c, const juce::String&) { c.attachment.panelDragStarted(); } },
    { "ModuleViewController mouseUp",
      [] (FloorController& c, const juce::String&) { c.attachment.panelDragEnded(); } },
    { "ModuleViewController duplicate",
      [] (FloorController& c, const juce::String& m) {
          c.edits.moduleViewControllerDuplicateCallback (m, true, nullptr);
      } },
    { "ModuleViewController replace",
      [] (FloorController& c, const juce::String& m) { c.cabinets.askToReplace (m); } },
    { "ModuleViewController replacePlus",
      [] (FloorController& c, const juce::String& m) { c.cabinets.askToReplace (m); } },
    { "ModuleViewController addHistory",
      [] (FloorController& c, const juce::String& m) {
          c.edits.moduleViewControllerAddHistoryCallback (m, true, nullptr);
      } },
    { "ModuleViewController setLastWavFolder",
      [] (FloorController& c, const juce::String& m) { c.edits.setLastWavFolderCallback (m); } },
    { "TolvexAlertComponent okButtonClicked",
      [] (FloorController& c, const juce::String&) { c.cabinets.replaceConfirmed(); } },
    { "TolvexAlertComponent cancelButtonClicked",
      [] (FloorController& c, const juce::String&) { c.cabinets.closeConfirmation(); } },
    { "ModuleContainerViewController clearContainerPreset",
      [] (FloorController& c, const juce::String& m) {
          c.containers.moduleContainerViewControllerClearContainerPresetCallback (m, true, nullptr);
      } },
    { "ModuleContainerViewController loadContainerPreset",
      [] (FloorController& c, const juce::String& m) {
          c.containers.moduleContainerViewControllerLoadContainerPresetCallback (m, true, nullptr);
      } },
    { "QuorvelOneV2PluginAudioProcessorEditor loadMasterPreset",
      [] (FloorController& c, const juce::String& m) { c.attachment.processorEditorLoadMasterPresetCallback (m); } },
    { "QuorvelOneV2PluginAudioProcessorEditor clearMasterPreset",
      [] (FloorController& c, const juce::String& m) { c.attachment.processorEditorClearMasterPresetCallback (m); } },
    { "QuorvelOneV2PluginAudioProcessorEditor loadView",
      [] (FloorController& c, const juce::String&) { c.attachment.loadView(); } },
    { "QuorvelOneV2PluginAudioProcessorEditor clearModules",
      [] (FloorController& c, const juce::String&) { c.attachment.clearModules(); } },
    { "ModuleViewController arrangeModelInputsOutputs",
      [] (FloorController& c, const juce::String&) {
          c.context.arrangeModelInputsOutputs();
          c.context.setInsertViewToBack();
      } },
    { "ModuleContainerViewController arrangeModuleView",
      [] (FloorController& c, const juce::String&) { c.context.arrangeViews(); } },
    { "Tolvex2StateLiveButton copyLiveSetting", toEditor },
    { "Tolvex2StateLiveButton swapLiveSetting", toEditor },
    { "Tolvex2StateLiveButton saveCurrentLiveSetting", toEditor },
    { "igniteLiveSwitchAsyncUI", [] (FloorController& c, const juce::String&) { c.context.reloadAllPanels(); } },
    { "PluginProcessor midiLearnt", toEditor },
    { "TolvexMacroSwitchRadio paramChanged", toEditor },
    { "Tolvex2StateLiveButton midiLearn", toEditor },
    { "Tolvex2StateLiveButton midiClear", toEditor },
    { "Tolvex2StateLiveButton allMidiClear", toEditor },
    { "Tolvex2StateLiveButtonRadio paramChanged", toEditor },
    { "TolvexMacroParameterKnob midiLearn", toEditor },
    { "TolvexMacroParameterKnob midiClear", toEditor },
    { "TolvexMacroParameterKnob allMidiClear", toEditor },
    { "Tolvex2StateMacroToggleButton midiLearn", toEditor },
    { "Tolvex2StateMacroToggleButton midiClear", toEditor },
    { "Tolvex2StateMacroToggleButton allMidiClear", toEditor },
};

FloorController::FloorController()
{
    // Broadcaster and listener are the same object: a sender needs only this one pointer, and the
    // broadcaster delivers asynchronously on the message thread.
    addActionListener (this);
    // The timer runs the attachment's handleAsyncRequests every 50 ms, about 20 times a second, so
    // a flag raised between two ticks waits for the next one.
    startTimer (pollIntervalMs);
}

FloorController::~FloorController()
{
    // The Timer base is destroyed only after the members, so a tick left running here could reach
    // an attachment that is already gone.
    stopTimer();
    removeAllActionListeners();
    cabinets.closeConfirmation();
}

// A null view means the window is closing. The attachment is told in both cases; only the null
// case goes on to the question.
void FloorController::setFloorView (FloorViewInterface* view, juce::StringArray* macroParameterNames)
{
    attachment.setFloorView (view, macroParameterNames);
    // The question belongs to the window that is closing.
    if (view == nullptr)
        cabinets.closeConfirmation();
}

void FloorController::actionListenerCallback (const juce::String& message)
{
    for (const auto& route : routes)
    {
        // A plain prefix test would not do here: "InsertView insert" stands before "InsertView
        // insertPlus" and would take its messages. The table's order relies on leadsWith comparing
        // whole words.
        if (leadsWith (message, route.words))
        {
            route.handle (*this, message);
            // One message runs one handler at most; a message that no row matches is dropped
            // without effect.
            return;
        }
    }
}
