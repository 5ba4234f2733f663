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
    tuner->serveRequest();
    tempo->serveTaps();

    const auto& meters = processor.getMeters();
    bar.inputMeterL->setValue (meters.getInputLeft());
    bar.inputMeterR->setValue (meters.getInputRight());
    bar.outputMeterL->setValue (meters.getOutputLeft());
    bar.outputMeterR->setValue (meters.getOutputRight());

    tempo->showTempoInUse();

    bar.limiterLed->setValue (juce::jlimit (0.0f, 1.0f, meters.getClip()));
    liveSwitchComponent->setEnabled (! processor.getMidiControl().isLearnActive());

    if (processor.getHostParameters().mainParametersChanged.exchange (false))
        mainParameters->show();
    if (processor.getHistory().undoStateChanged.exchange (false))
        controllerLink->checkUndoRedoAvailable();
    if (floorController != nullptr && floorController->liveSwitches().automationPending.exchange (false))
        floorController->liveSwitches().parameterAutomatedUiUpdate();
}

