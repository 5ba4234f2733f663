// The buttons of the global bar and of the live switch panel.

#include "PluginEditor.h"

#include "editor/EditorLayout.h"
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
        history->stepAfterEdits (button == bar.undoButton.get());
    else if (button == bar.tunerButton.get())
        tuner->show (on);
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
                    scenes->selectSwitchType (k);
                return;
            }
        for (int i = 0; i < LiveSwitchComponent::numCells; ++i)
        {
            if (button == panel.getLiveSwitch (i))
            {
                scenes->select();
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
                const auto& controls = *midi->getRow (group, row);
                const bool learn = button == &controls.learn;
                if (learn || button == &controls.clear)
                {
                    actionListenerCallback (juce::String (midiRowSender (group)) + (learn ? " midiLearn" : " midiClear")
                                            + " paramName:" + button->getName());
                    return;
                }
            }
    }
}

