// The processor's 250 ms timer and preset stepping.
#include "plugin/processor/PluginProcessor.h"

#include "plugin/documents/SafeXml.h"
#include "plugin/floor/MessageThread.h"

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

    tapTempo.advance();

    midiControl.countLearnTime (250);

    if (latencyDirty.exchange (false))
        setLatencySamples (limiterOn ? limiter.getLatency() : 0);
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
