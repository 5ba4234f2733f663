// The processor's 250 ms timer, tap tempo and preset stepping.
#include "plugin/processor/PluginProcessor.h"

#include "plugin/documents/SafeXml.h"
#include "plugin/documents/StateXml.h"
#include "plugin/floor/MessageThread.h"

namespace
{
namespace HP = HostParameters;

constexpr int tapSequenceEndMs = 3000;
} // namespace

void QuorvelOneV2PluginAudioProcessor::timerCallback()
{
    MessageThread::recognise();
    // Requests the audio thread raised, or host automation while no block runs.
    if (floorArrangeRequested.exchange (false))
        arrangeFloorChannels();
    applyPendingFloorWork();

    if (const auto learnEnd = midiControl.takeLearnEnd(); learnEnd != MidiControl::LearnEnd::none)
    {
        if (learnEnd == MidiControl::LearnEnd::learnt)
            floorController->actionListenerCallback ("PluginProcessor midiLearnt ");
        floorController->liveSwitches().igniteUpdateMidiNames();
    }

    if (nextPresetRequested.exchange (false))
        presetChanged (2);
    else if (previousPresetRequested.exchange (false))
        presetChanged (1);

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

    midiControl.countLearnTime (250);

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

bool QuorvelOneV2PluginAudioProcessor::createMenuTree()
{
    presetList.directoryPath = mainPresetFolder.getFullPathName();
    return PresetFolderScanner::createMenuTree (presetList);
}

void QuorvelOneV2PluginAudioProcessor::presetChanged (int direction)
{
    const auto lock = RealtimeModuleList::lockWriters();
    const auto previousIndex = presetList.selectedFileIndex;
    const auto previousPath = presetList.selectedFilePath;
    if (direction == 1 || direction == 2)
        setSelectedFileIndex (PresetFolderScanner::stepIndex (presetList, direction));

    // A preset that is missing, unreadable or refused changes nothing: the
    // selection goes back and no undo entry is recorded.
    const auto restoreSelection = [&] {
        presetList.selectedFileIndex = previousIndex;
        presetList.selectedFilePath = previousPath;
    };
    // Only a path that stays inside the folder is opened, and only when it
    // is a regular file within the size limit.
    const auto relative = sanitisePresetPath (presetList.selectedFilePath);
    if (relative.isEmpty() || relative != presetList.selectedFilePath)
    {
        restoreSelection();
        return;
    }
    auto document = SafeXml::readFile (mainPresetFolder.getChildFile (relative), SafeXml::documentLimits).root;
    if (document == nullptr)
    {
        restoreSelection();
        return;
    }
    if (checkDocument (document.get()) != DocumentCheck::applicable)
    {
        readPreset (document.get(), true); // raises the too-new notice where it applies
        restoreSelection();
        return;
    }

    auto entry = std::make_unique<juce::XmlElement> ("MainPresetChanged");
    auto oldState = writePreset (true);
    oldState->setAttribute ("presetPath", currentPresetPath);
    entry->createNewChildElement ("OldMainPreset")->addChildElement (oldState.release());

    currentPresetPath = presetList.selectedFilePath;
    floorController->clearModules();
    readPreset (document.get(), true);
    belowV110PresetConversion (document.get());
    floorController->loadView();
    floorController->arrangeModelInputsOutputs();
    floorController->setInsertViewToBack();
    mainParametersChanged = true;

    auto newState = writePreset (true);
    newState->setAttribute ("presetPath", currentPresetPath);
    entry->createNewChildElement ("NewMainPreset")->addChildElement (newState.release());
    addXmlHistory (std::move (entry), true);
    undoStateChanged = true;
}
