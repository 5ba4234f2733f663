// The buttons of the global bar and of the live switch panel.

#include "PluginEditor.h"

#include "editor/EditorLayout.h"
#include "plugin/floor/FloorTreeOrder.h"
#include "plugin/processor/PluginProcessor.h"

using EditorLayout::roundHalfEven;
using Editor = QuorvelOneV2PluginAudioProcessorEditor;

namespace
{
// The sender of a MIDI editor row's learn and clear requests.
const char* midiRowSender (MidiEditorComponent::Group group)
{
    switch (group)
    {
        case MidiEditorComponent::Group::liveSwitch: return "Tolvex2StateLiveButton";
        case MidiEditorComponent::Group::macroSwitch: return "Tolvex2StateMacroToggleButton";
        case MidiEditorComponent::Group::macroKnob: return "TolvexMacroParameterKnob";
        case MidiEditorComponent::Group::other: break;
    }
    return "Tolvex2StateOtherMidiButton";
}
} // namespace

void Editor::buttonClicked (juce::Button* button)
{
    auto& bar = *globalComponent;
    auto& panel = *liveSwitchComponent;
    const bool on = button->getToggleState();
    const auto setSwitch = [this] (int index, bool state) {
        processor.getHostParameters().setParameterNotifyingHostFromIndex (index, state ? 1.0f : 0.0f);
    };

    if (button == bar.onButton.get())
        setSwitch (0, on);
    else if (button == bar.fileButton.get())
        fileMenu->show();
    else if (button == bar.inputChannelButton.get())
        inputChannelMenu->show();
    else if (button == bar.limiterButton.get())
        setSwitch (4, on);
    else if (button == bar.syncButton.get())
    {
        setSwitch (5, on);
        bar.tapTempoButton->setEnabled (! on);
        bar.bpmLabel->setVisible (! on);
        bar.hostBpmLabel->setVisible (on);
    }
    else if (button == bar.tapTempoButton.get())
        processor.getTapTempo().tap();
    else if (button == bar.previousPresetButton.get())
        processor.getPresetSession().presetChanged (1);
    else if (button == bar.nextPresetButton.get())
        processor.getPresetSession().presetChanged (2);
    else if (button == bar.undoButton.get() || button == bar.redoButton.get())
        stepHistoryAfterEdits (button == bar.undoButton.get());
    else if (button == bar.tunerButton.get())
        showTuner (on);
    else if (button == bar.aboutButton.get())
        aboutBox->open ((float) windowScale->getViewScale());
    else if (button == panel.getMidiFileSaveButton())
        midiSettingFiles->openBrowser (true);
    else if (button == panel.getMidiFileLoadButton())
        midiSettingFiles->openBrowser (false);
    else if (button == panel.getMidiFileDeleteButton())
        actionListenerCallback ("Tolvex2StateKickDeleteButton clearMidiSetting");
    else if (button == panel.getEditLiveSwitch())
        actionListenerCallback (on ? "Tolvex2StateLiveEditButton openLiveEditMode"
                                   : "Tolvex2StateLiveEditButton closeLiveEditMode");
    else if (button == panel.getSwapRowSwitch())
    {
        settingsFile->values().running.macroParameterRowType = on ? 2 : 1;
        panel.swapRow = on;
        button->setToggleState (on, juce::dontSendNotification);
        panel.resized();
    }
    else if (button == panel.getLockMidiSettingButton())
        processor.getControls().setLockMidiSettings (on);
    else
    {
        for (int k = 0; k < 3; ++k)
            if (button == panel.getSwitchRadio (k))
            {
                // The radio turned off by the group reports too: only the one turned on counts.
                if (on)
                    selectMacroSwitchType (k);
                return;
            }
        for (int i = 0; i < LiveSwitchComponent::numCells; ++i)
        {
            if (button == panel.getLiveSwitch (i))
            {
                selectScene (*button);
                return;
            }
            if (button == panel.getToggleSwitch (i))
            {
                setSwitch (9 + i, on);
                return;
            }
        }
        auto* midi = panel.getMidiEditor();
        for (auto group : MidiEditorComponent::groups)
            for (int row = 0; row < MidiEditorComponent::rowCount (group); ++row)
            {
                const bool learn = button == midi->getLearnButton (group, row);
                if (learn || button == midi->getClearButton (group, row))
                {
                    actionListenerCallback (juce::String (midiRowSender (group)) + (learn ? " midiLearn" : " midiClear")
                                            + " paramName:" + button->getName());
                    return;
                }
            }
    }
}

//==============================================================================
void Editor::showTuner (bool on)
{
    auto& bar = *globalComponent;
    auto& tuner = processor.getTunerFeed();
    if (auto* view = bar.getTunerView())
        view->setVisible (on);
    else
        ModuleTunerModel::of (tuner.getEngine()).setParameter (TunerYin::onParameter, on ? 1.0f : 0.0f);
    bar.aboutButton->setVisible (! on);
    bar.resized();
    tuner.setOn (on);
}

void Editor::selectMacroSwitchType (int type)
{
    const int old = roundHalfEven (2.0 * double (processor.getHostParameters().getParameterFromIndex (7)));
    if (old == type)
        return;
    processor.getHostParameters().setParameterNotifyingHostFromIndex (7, (float) type * 0.5f);
    actionListenerCallback ("TolvexMacroSwitchRadio paramChanged paramName:" + processor.getHostParameters().getParameterNameFromIndex (7)
                            + " oldValue:" + juce::String (old) + " curValue:" + juce::String (type));
}

void Editor::selectScene (juce::Button&)
{
    auto& panel = *liveSwitchComponent;
    const float oldValue = processor.getHostParameters().getParameterFromIndex (8);
    int scene = -1;
    for (int i = 0; i < LiveSwitchComponent::numCells && scene < 0; ++i)
        if (panel.getLiveSwitch (i)->getToggleState())
            scene = i;
    // The button the group turns off reports before the new one is on.
    if (scene < 0)
        return;

    if (isLiveEditOn())
    {
        processor.getSceneRequests().allowImmediateSceneChange();
        processor.getHostParameters().setParameterNotifyingHostFromIndex (8, (float) scene / 7.0f);
        floorController->liveSwitches().showLiveSwitchEditor (scene);
        return;
    }

    juce::String records;
    int count = 0;
    forEachModuleInFloorOrder (processor.getMainFloor(), [&] (int floorId, int column, ModuleModel& module) {
        ++count;
        records << " oldFloorId:" << floorId << " oldColumnId:" << column << " paramName:OnBypass"
                << " oldValue:" << (module.getParameter (0) > 0.5f ? "true" : "false")
                << " curValue:" << (module.getLiveSwitchValue (scene) ? "true" : "false");
    });

    processor.getSceneRequests().allowImmediateSceneChange();
    processor.getHostParameters().setParameterNotifyingHostFromIndex (8, (float) scene / 7.0f);
    actionListenerCallback ("Tolvex2StateLiveButtonRadio paramChanged paramName:" + processor.getHostParameters().getParameterNameFromIndex (8)
                            + " oldValue:" + juce::String (roundHalfEven (7.0 * double (oldValue))) + " curValue:"
                            + juce::String (scene) + " paramNum:" + juce::String (count) + records + " ");
}

void QuorvelOneV2PluginAudioProcessorEditor::stepHistoryAfterEdits (bool undo)
{
    juce::Component::SafePointer<QuorvelOneV2PluginAudioProcessorEditor> self (this);
    juce::MessageManager::callAsync ([self, undo] {
        juce::MessageManager::callAsync ([self, undo] {
            if (self != nullptr)
                undo ? self->undoXmlHistory() : self->redoXmlHistory();
        });
    });
}
