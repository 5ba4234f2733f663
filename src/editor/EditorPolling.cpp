// The window's 50 ms poll of what the processor raised for it, in a fixed
// order. Every flag is taken with an exchange, so a flag raised twice between
// two ticks is served once.
#include "editor/PluginEditor.h"

#include "plugin/controller/FloorController.h"
#include "plugin/processor/PluginProcessor.h"

void QuorvelOneV2PluginAudioProcessorEditor::timerCallback()
{
    auto& bar = *globalComponent;

    if (processor.getPresetSession().presetTooNew.exchange (false))
        presetFiles->reportTooNewPreset();
    serveTunerByMidi();
    serveTappedTempo();

    if (const auto change = processor.getTapTempo().takeEndedChange())
        actionListenerCallback ("LabelNumber paramName:" + bar.bpmLabel->getName() + " oldValue:"
                                + juce::String (change->from) + " curValue:" + juce::String (change->to));

    const auto& meters = processor.getMeters();
    bar.inputMeterL->setValue (meters.getInputLeft());
    bar.inputMeterR->setValue (meters.getInputRight());
    bar.outputMeterL->setValue (meters.getOutputLeft());
    bar.outputMeterR->setValue (meters.getOutputRight());

    // Read once; a NaN compares unequal and is never shown.
    const float tempo = processor.getControls().getCurrentTempo();
    if (tempo != lastHostTempo && std::isfinite (tempo))
    {
        lastHostTempo = tempo;
        showTempo (*bar.hostBpmLabel, tempo);
    }

    bar.limiterLed->setValue (juce::jlimit (0.0f, 1.0f, meters.getClip()));
    liveSwitchComponent->setEnabled (! processor.getMidiControl().isLearnActive());

    if (processor.getHostParameters().mainParametersChanged.exchange (false))
        loadMainParametersState();
    if (processor.getHistory().undoStateChanged.exchange (false))
        checkUndoRedoAvailable();
    if (floorController != nullptr && floorController->liveSwitches().automationPending.exchange (false))
        floorController->liveSwitches().parameterAutomatedUiUpdate();
}

void QuorvelOneV2PluginAudioProcessorEditor::serveTunerByMidi()
{
    auto& tuner = processor.getTunerFeed();
    if (! tuner.takeRequest())
        return;
    auto& bar = *globalComponent;
    const bool requested = tuner.isOn();
    if (bar.tunerButton->getToggleState() == requested)
        return;
    bar.tunerButton->setToggleState (requested, juce::dontSendNotification);
    if (tunerView != nullptr)
        tunerView->setVisibleAndMuteTuner (requested);
    bar.aboutButton->setVisible (! requested);
    bar.resized();
    bar.repaint();
}

void QuorvelOneV2PluginAudioProcessorEditor::serveTappedTempo()
{
    auto& taps = processor.getTapTempo();
    if (taps.countDisplayPoll())
        globalComponent->bpmLabel->setText (juce::String (taps.getTappedTempo()), juce::dontSendNotification);
}
