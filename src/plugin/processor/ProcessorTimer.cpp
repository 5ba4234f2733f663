// The processor's 250 ms timer and tap tempo.
#include "plugin/processor/PluginProcessor.h"

#include "plugin/documents/StateXml.h"
#include "plugin/floor/MessageThread.h"

namespace
{
namespace HP = HostParameters;

constexpr int tapSequenceEndMs = 3000;
constexpr int learnTimeoutTicksMs = 5750;
} // namespace

void QuorvelOneV2PluginAudioProcessor::timerCallback()
{
    MessageThread::recognise();
    // Requests the audio thread raised, or host automation while no block runs.
    if (floorArrangeRequested.exchange (false))
        arrangeFloorChannels();
    applyPendingFloorWork();

    if (learnEnded.exchange (false))
    {
        if (learnSucceeded.exchange (false))
            floorController->actionListenerCallback ("PluginProcessor midiLearnt ");
        floorController->igniteUpdateMidiNames();
    }

    presetSession.takeRequestedStep();

    if (tapElapsedMs.load() < tapSequenceEndMs)
    {
        tapElapsedMs += 250;
        if (tapElapsedMs.load() == tapSequenceEndMs)
        {
            const float ended = (float) juce::jlimit (20, 480, tappedTempo.load());
            const float old = 20.0f + 460.0f * tapStartTempo.load();
            if (std::abs (old - ended) > 0.01f)
            {
                setParameterNotifyingHostFromIndex (HP::bpm, (ended - 20.0f) / 460.0f);
                tapOldTempo = old;
                tapNewTempo = ended;
                tapUndoPending = true;
            }
        }
    }

    if (learnActive)
    {
        const bool timedOut = learnTimeoutMs.load() >= learnTimeoutTicksMs;
        learnTimeoutMs += 250;
        if (timedOut)
            endLearn (true);
    }
    else
    {
        learnTimeoutMs = 0;
    }

    if (latencyDirty.exchange (false))
        setLatencySamples (limiterOn ? limiter.getLatency() : 0);
}

void QuorvelOneV2PluginAudioProcessor::tapTempo()
{
    const auto now = tapClock();
    if (tapElapsedMs.load() >= tapSequenceEndMs)
    {
        // The first tap only starts a sequence.
        tapStartTempo = parameterValues[HP::bpm].load();
        for (auto& t : tapTempoHistory)
            t = 0.0f;
        tapCount = 0;
    }
    else
    {
        const auto interval = std::max<juce::int64> (1, now - tapLastTimeMs.load());
        const float t = std::trunc (60.0f / (float) interval * 1000.0f);
        for (size_t k = tapTempoHistory.size() - 1; k > 0; --k)
            tapTempoHistory[k] = tapTempoHistory[k - 1].load();
        tapTempoHistory[0] = t;
        tapCount = std::min (tapCount.load() + 1, (int) tapTempoHistory.size());

        float sum = 0.0f;
        for (auto& h : tapTempoHistory)
            sum += h.load();
        int tempoNow = StateXml::nearest (sum / (float) tapCount.load());
        tempoNow = std::min (tempoNow, 480);
        if (tempoNow < 21)
            tempoNow = 20;
        tappedTempo = tempoNow;
        tapDisplayTicks = 0;
        setParameterNotifyingHostFromIndex (HP::bpm, ((float) tempoNow - 20.0f) / 460.0f);
    }
    tapLastTimeMs = now;
    tapElapsedMs = 0;
}
