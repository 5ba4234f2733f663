// The window's 50 ms poll of what the processor raised for it, in a fixed
// order. Every flag is taken with an exchange, so a flag raised twice between
// two ticks is served once.
#include "editor/PluginEditor.h"

#include "plugin/controller/FloorController.h"
#include "plugin/processor/PluginProcessor.h"

namespace
{
// The tapped tempo shows on this many ticks after each tap.
constexpr int tapDisplayTicks = 5;
} // namespace

void QuorvelOneV2PluginAudioProcessorEditor::timerCallback()
{
    auto& bar = *globalComponent;

    if (processor.getPresetSession().presetTooNew.exchange (false))
        showTooNewPresetAlert();
    serveTunerByMidi();
    serveTappedTempo();

    if (processor.tapUndoPending.exchange (false))
        actionListenerCallback ("LabelNumber paramName:" + bar.bpmLabel->getName() + " oldValue:"
                                + juce::String (processor.tapOldTempo.load()) + " curValue:"
                                + juce::String (processor.tapNewTempo.load()));

    bar.inputMeterL->setValue (processor.inputMeterLeft.load());
    bar.inputMeterR->setValue (processor.inputMeterRight.load());
    bar.outputMeterL->setValue (processor.outputMeterLeft.load());
    bar.outputMeterR->setValue (processor.outputMeterRight.load());

    // Read once; a NaN compares unequal and is never shown.
    const float tempo = processor.getCurrentTempo();
    if (tempo != lastHostTempo && std::isfinite (tempo))
    {
        lastHostTempo = tempo;
        showTempo (*bar.hostBpmLabel, tempo);
    }

    bar.limiterLed->setValue (juce::jlimit (0.0f, 1.0f, processor.clipIndicator.load()));
    liveSwitchComponent->setEnabled (! processor.isLearnActive());

    if (processor.mainParametersChanged.exchange (false))
        loadMainParametersState();
    if (processor.undoStateChanged.exchange (false))
        checkUndoRedoAvailable();
    if (floorController != nullptr && floorController->automationPending.exchange (false))
        floorController->parameterAutomatedUiUpdate();
}

void QuorvelOneV2PluginAudioProcessorEditor::showTooNewPresetAlert()
{
    // report replaces any message still open: two refusals give one alert.
    report ("The preset/project cannot be read by this version of Quorvel Orbit.\nPlease use Quorvel Orbit Ver."
            + processor.getPresetSession().getRequiredVersion() + " or above.");
}

void QuorvelOneV2PluginAudioProcessorEditor::serveTunerByMidi()
{
    if (! processor.tunerToggled.exchange (false))
        return;
    auto& bar = *globalComponent;
    const bool requested = processor.tunerOn.load();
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
    // The processor resets the counter at each tap while this counts it up:
    // a read-modify-write, so a tap between the read and the write is kept.
    int ticks = processor.tapDisplayTicks.load();
    while (ticks < tapDisplayTicks)
        if (processor.tapDisplayTicks.compare_exchange_weak (ticks, ticks + 1))
        {
            globalComponent->bpmLabel->setText (juce::String (processor.tappedTempo.load()), juce::dontSendNotification);
            return;
        }
}
