// The processor's 250 ms timer.
#include "plugin/processor/PluginProcessor.h"

#include "plugin/floor/MessageThread.h"

void QuorvelOneV2PluginAudioProcessor::timerCallback()
{
    MessageThread::recognise();
    // Requests the audio thread raised, or host automation while no block runs.
    arrangement->takeRequest (controls.getInputMode());
    applyPendingFloorWork();

    if (const auto learnEnd = midiControl.takeLearnEnd(); learnEnd != MidiControl::LearnEnd::none)
    {
        if (learnEnd == MidiControl::LearnEnd::learnt)
            floorController->actionListenerCallback ("PluginProcessor midiLearnt ");
        floorController->liveSwitches().igniteUpdateMidiNames();
    }

    presetSession.takeRequestedStep();

    tapTempo.advance();

    midiControl.countLearnTime (250);

    limiter.takeLatencyRequest (controls.isLimiterOn());
}
