#include "plugin/processor/PluginProcessor.h"

#include "plugin/documents/AppFolders.h"
#include "plugin/documents/StateXml.h"
#include "plugin/floor/MessageThread.h"
#include "plugin/processor/ProcessorPresetTarget.h"
#include "dsp/core/DspCommon.h"

#include <algorithm>
#include <cmath>

namespace
{
namespace HP = HostParameters;

const char* const textParameterNames[QuorvelOneV2PluginAudioProcessor::numTextParameters] = {
    "LiveSwitchName1",     "LiveSwitchName2",     "LiveSwitchName3",      "LiveSwitchName4",      "LiveSwitchName5",
    "LiveSwitchName6",     "LiveSwitchName7",     "LiveSwitchName8",      "MacroToggleName1",     "MacroToggleName2",
    "MacroToggleName3",    "MacroToggleName4",    "MacroToggleName5",     "MacroToggleName6",     "MacroToggleName7",
    "MacroToggleName8",    "MacroParameterName1", "MacroParameterName2",  "MacroParameterName3",  "MacroParameterName4",
    "MacroParameterName5", "MacroParameterName6", "MacroParameterName7",  "MacroParameterName8",  "MacroParameterName9",
    "MacroParameterName10", "MacroParameterName11", "MacroParameterName12",
};

const char* const textParameterDefaults[QuorvelOneV2PluginAudioProcessor::numTextParameters] = {
    "A", "B", "C", "D", "E", "F", "G", "H", "1", "2", "3", "4", "5", "6",
    "7", "8", "Exp. 1", "Exp. 2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12",
};
} // namespace

//==============================================================================
QuorvelOneV2PluginAudioProcessor::QuorvelOneV2PluginAudioProcessor (juce::File presetFolder)
    // A mono input by default: a guitar track is mono, and a host that keeps
    // the default arrangement of a mono track then still feeds the input.
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::mono(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      presetSession (std::make_unique<ProcessorPresetTarget> (*this),
                     presetFolder != juce::File() ? presetFolder
                                                  : AppFolders::userMusicFolder()
                                                        .getChildFile ("Tolvex")
                                                        .getChildFile ("Presets")
                                                        .getChildFile ("QuorvelOrbit")
                                                        .getChildFile ("Main"))
{
    MessageThread::recognise();
    for (int i = 0; i < numTextParameters; ++i)
        textParameters[(size_t) i] = textParameterDefaults[i];

    createParameters();
    resetMainPreset();
    mainParametersChanged = false;

    floorController = std::make_unique<FloorController>();
    mainFloor = std::make_unique<FloorModel>();
    mainFloor->setFloorId (0);
    // A host restores a session before it prepares: the first preparation
    // builds the rig once, at the host's rate.
    mainFloor->deferBuildsUntilPrepared();
    floorController->setFloorModel (mainFloor.get());

    startTimer (250);


    // The caches hold what the host parameters hold at construction.
    for (int i = 0; i < HP::count; ++i)
        parameterCache.setActed (i, HP::actedValue (*hostParameters[(size_t) i]));
    for (auto& t : toggleStates)
        t = false;
    for (auto& k : macroKnobValues)
        k = 0.0f;
}

QuorvelOneV2PluginAudioProcessor::~QuorvelOneV2PluginAudioProcessor()
{
    stopTimer();
    floorController.reset();
    mainFloor.reset();
}

void QuorvelOneV2PluginAudioProcessor::createParameters()
{
    for (int i = 0; i < HP::count; ++i)
    {
        auto parameter = HP::create (i);
        hostParameters[(size_t) i] = parameter.get();
        addParameter (parameter.release());
    }
    for (auto* parameter : hostParameters)
        parameter->addListener (this);
}

const juce::String QuorvelOneV2PluginAudioProcessor::getProgramName (int index)
{
    // Hosts and validators list every program by name; there is one.
    return index == 0 ? juce::String ("Default") : juce::String();
}

bool QuorvelOneV2PluginAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    // Every layout: the road processes the first two channels, and every
    // further output channel carries the first input.
    juce::ignoreUnused (layouts);
    return true;
}

// The host's state is the preset session's document.
void QuorvelOneV2PluginAudioProcessor::getStateInformation (juce::MemoryBlock& destination)
{
    presetSession.writeState (destination);
}

void QuorvelOneV2PluginAudioProcessor::setStateInformation (const void* data, int size)
{
    presetSession.readState (data, size);
}

//==============================================================================
float QuorvelOneV2PluginAudioProcessor::getParameterFromIndex (int index) const
{
    return parameterCache.getValue (index);
}

void QuorvelOneV2PluginAudioProcessor::reportParameter (int index, float normalised)
{
    if (parameterCache.report (index, normalised))
        mainParametersChanged = true;
}

void QuorvelOneV2PluginAudioProcessor::reportLatency()
{
    const int latency = limiterOn ? limiter.getLatency() : 0;
    // The host is told from the message thread: on the audio thread telling it
    // would post a message.
    if (MessageThread::isCurrent())
    {
        latencyDirty = false;
        setLatencySamples (latency);
    }
    else
    {
        latencyDirty = true;
    }
}

void QuorvelOneV2PluginAudioProcessor::setLimiter (bool on)
{
    limiterOn = on;
    limiter.setOnOff (on ? 1 : 0);
    limiter.calc();
}

void QuorvelOneV2PluginAudioProcessor::applyLiveSwitch (int index)
{
    if (liveSwitchSamplesSinceChange.load() < liveSwitchHoldSamples.load() || index == liveSwitchIndex.load())
        return;
    const int type = StateXml::nearest (2.0f * parameterCache.getValue (HP::macroSwitchType));
    if (type == 0 || type == 2)
        pendingScene = index;
    liveSwitchIndex = index;
    parameterCache.setActed (HP::liveSwitchController, (float) index);
    liveSwitchSamplesSinceChange = 0;
}

void QuorvelOneV2PluginAudioProcessor::parameterValueChanged (int index, float)
{
    if (index < 0 || index >= HP::count)
        return;

    const float v = HP::actedValue (*hostParameters[(size_t) index]);
    if (parameterCache.isActedOn (index, v))
        return;

    const auto store = [this, index] (float normalised) {
        normalised = juce::jlimit (0.0f, 1.0f, normalised);
        parameterCache.setValue (index, normalised);
        reportParameter (index, normalised);
        return normalised;
    };

    switch (index)
    {
        case HP::onBypass:
            onState = v >= 0.5f;
            store (onState ? 1.0f : 0.0f);
            parameterCache.setActed (index, v);
            break;
        case HP::inputChannel:
            inputMode = StateXml::nearest (3.0f * store (v / 3.0f));
            parameterCache.setActed (index, (float) inputMode.load());
            floorArrangeRequested = true;
            break;
        case HP::inputVolume:
        case HP::outputVolume:
        {
            const float gain = 2.0f * store (v);
            (index == HP::inputVolume ? inputGain : outputGain) = gain;
            (index == HP::inputVolume ? inputVolume : outputVolume).setValue (gain);
            parameterCache.setActed (index, v);
            break;
        }
        case HP::limiterOn:
            store (v >= 0.5f ? 1.0f : 0.0f);
            setLimiter (v >= 0.5f);
            parameterCache.setActed (index, v);
            reportLatency();
            break;
        case HP::bpmSyncOn:
            store (v >= 0.5f ? 1.0f : 0.0f);
            tempoSyncOn = v >= 0.5f;
            parameterCache.setActed (index, v);
            break;
        case HP::bpm:
            tempo = 20.0f + 460.0f * store ((v - 20.0f) / 460.0f);
            parameterCache.setActed (index, v);
            break;
        case HP::macroSwitchType:
            macroSwitchType = StateXml::nearest (2.0f * store ((float) StateXml::nearest (v) / 2.0f));
            parameterCache.setActed (index, v);
            break;
        case HP::liveSwitchController:
            // A change inside the hold time is dropped; the cache keeps the old index.
            applyLiveSwitch (StateXml::nearest (7.0f * store ((float) StateXml::nearest (v) / 7.0f)));
            break;
        case HP::dummyParameter:
            break;
        default:
            if (index < HP::firstMacroParameter)
            {
                const int n = index - HP::firstMacroToggle;
                const bool on = store (v >= 0.5f ? 1.0f : 0.0f) > 0.5f;
                if (on != toggleStates[(size_t) n].load())
                {
                    toggleStates[(size_t) n] = on;
                    requestMacro (n + 1, on ? 1.0f : 0.0f);
                }
                parameterCache.setActed (index, v);
            }
            else
            {
                const int k = index - HP::firstMacroParameter;
                const float value = store (v);
                if (value != macroKnobValues[(size_t) k].load())
                {
                    macroKnobValues[(size_t) k] = value;
                    requestMacro (HP::firstMacroToggle + k, value);
                }
                parameterCache.setActed (index, v);
            }
            break;
    }
}

void QuorvelOneV2PluginAudioProcessor::applyParameter (int index, float x)
{
    switch (index)
    {
        case HP::onBypass:
            onState = x > 0.5f;
            parameterCache.setActed (index, onState ? 1.0f : 0.0f);
            break;
        case HP::inputChannel:
            inputMode = StateXml::nearest (3.0f * x);
            parameterCache.setActed (index, (float) inputMode.load());
            floorArrangeRequested = true;
            break;
        case HP::inputVolume:
        case HP::outputVolume:
            (index == HP::inputVolume ? inputGain : outputGain) = 2.0f * x;
            (index == HP::inputVolume ? inputVolume : outputVolume).setValue (2.0f * x);
            parameterCache.setActed (index, x);
            break;
        case HP::limiterOn:
            setLimiter (x > 0.5f);
            parameterCache.setActed (index, limiterOn ? 1.0f : 0.0f);
            reportLatency();
            break;
        case HP::bpmSyncOn:
            tempoSyncOn = x > 0.5f;
            parameterCache.setActed (index, tempoSyncOn ? 1.0f : 0.0f);
            break;
        case HP::bpm:
            tempo = 20.0f + 460.0f * x;
            parameterCache.setActed (index, tempo.load());
            break;
        case HP::macroSwitchType:
            macroSwitchType = StateXml::nearest (2.0f * x);
            parameterCache.setActed (index, (float) macroSwitchType.load());
            break;
        case HP::liveSwitchController:
            applyLiveSwitch (StateXml::nearest (7.0f * x));
            break;
        default:
            if (index >= HP::firstMacroToggle && index < HP::firstMacroParameter)
            {
                const int n = index - HP::firstMacroToggle;
                if ((x > 0.5f) != toggleStates[(size_t) n].load())
                {
                    toggleStates[(size_t) n] = x > 0.5f;
                    parameterCache.setActed (index, x > 0.5f ? 1.0f : 0.0f);
                    requestMacro (n + 1, x);
                }
            }
            else if (index >= HP::firstMacroParameter && index < HP::dummyParameter)
            {
                const int k = index - HP::firstMacroParameter;
                if (x != macroKnobValues[(size_t) k].load())
                {
                    macroKnobValues[(size_t) k] = x;
                    parameterCache.setActed (index, x);
                    requestMacro (HP::firstMacroToggle + k, x);
                }
            }
            break;
    }
}

void QuorvelOneV2PluginAudioProcessor::setParameterFromIndex (int index, float value)
{
    if (index < 0 || index >= HP::count || ! std::isfinite (value))
        return;
    const float x = juce::jlimit (0.0f, 1.0f, value);
    parameterCache.setValue (index, x);
    if (index == HP::dummyParameter)
        return;
    reportParameter (index, x);
    applyParameter (index, x);
    applyPendingFloorWork();
}

void QuorvelOneV2PluginAudioProcessor::requestMacro (int macroIndex, float value)
{
    pendingMacroValues[(size_t) macroIndex] = value;
    pendingMacros.fetch_or (1u << (unsigned) macroIndex);
}

void QuorvelOneV2PluginAudioProcessor::applyPendingFloorWork()
{
    // Whichever thread takes a request carries it out, outside every lock:
    // a parameter listener only stores and flags.
    // Every block asks: a relaxed look first, the exchanges (locked
    // instructions) only for a request that waits.
    if (pendingMacros.load (std::memory_order_relaxed) != 0)
    {
        const auto macros = pendingMacros.exchange (0);
        for (int m = 1; m <= ModuleModel::maxMacroIndex; ++m)
        {
            if ((macros & (1u << (unsigned) m)) == 0)
                continue;
            floorController->liveSwitches().setParameterAutomated (m, pendingMacroValues[(size_t) m].load());
        }
    }
    if (pendingScene.load (std::memory_order_relaxed) >= 0)
    {
        const int scene = pendingScene.exchange (-1);
        if (scene >= 0)
            floorController->liveSwitches().igniteLiveSwitchAsyncUI (scene);
    }
    // The channel counts are a floor edit: on the message thread at once,
    // from anywhere else by the timer.
    if (floorArrangeRequested.load (std::memory_order_relaxed) && MessageThread::isCurrent()
        && floorArrangeRequested.exchange (false))
        arrangeFloorChannels();
}

void QuorvelOneV2PluginAudioProcessor::setParameterNotifyingHostFromIndex (int index, float value)
{
    if (index < 0 || index >= HP::count || ! std::isfinite (value))
        return;
    const float x = juce::jlimit (0.0f, 1.0f, value);
    auto* parameter = hostParameters[(size_t) index];

    float hostValue;
    switch (index)
    {
        case HP::inputChannel: hostValue = (float) StateXml::nearest (3.0f * x); break;
        case HP::bpm: hostValue = 20.0f + 460.0f * x; break;
        case HP::macroSwitchType: hostValue = (float) StateXml::nearest (2.0f * x); break;
        case HP::liveSwitchController: hostValue = (float) StateXml::nearest (7.0f * x); break;
        default:
            hostValue = parameter->isBoolean() ? (x > 0.5f ? 1.0f : 0.0f) : x;
            break;
    }

    // Writing the value a parameter already has notifies nobody; a host's
    // value between the steps stays as the host wrote it while it stands on
    // the step asked for. Otherwise the host is given the step.
    if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
    {
        const float normalised = ranged->convertTo0to1 (ranged->getNormalisableRange().snapToLegalValue (hostValue));
        if (normalised != HP::stepOf (*ranged, ranged->getValue()))
            ranged->setValueNotifyingHost (normalised);
    }
    setParameterFromIndex (index, x);
}

void QuorvelOneV2PluginAudioProcessor::resetMainPreset()
{
    parameterCache.reset (lockInputChannel);
    onState = true;
    if (! lockInputChannel)
        inputMode = 0;
    inputGain = 1.0f;
    outputGain = 1.0f;
    limiterOn = false;
    tempoSyncOn = false;
    tempo = 120.0f;
    macroSwitchType = 0;

    for (int i = 0; i < numTextParameters; ++i)
        textParameters[(size_t) i] = textParameterDefaults[i];

    if (! lockMidiSettings)
        midiControl.resetToDefaults();
    presetSession.setCurrentPresetPath (PresetSession::initPresetName);
}

//==============================================================================
void QuorvelOneV2PluginAudioProcessor::setParameterFromMidi (int index, float normalised)
{
    setParameterNotifyingHostFromIndex (index, normalised);
}

void QuorvelOneV2PluginAudioProcessor::flipParameterFromMidi (int index)
{
    setParameterNotifyingHostFromIndex (index, getParameterFromIndex (index) > 0.5f ? 0.0f : 1.0f);
}

void QuorvelOneV2PluginAudioProcessor::requestPresetStep (bool next)
{
    presetSession.requestStep (next);
}

void QuorvelOneV2PluginAudioProcessor::switchTunerFromMidi (bool flip)
{
    tunerFeed.request (flip && ! tunerFeed.isOn());
}

//==============================================================================
void QuorvelOneV2PluginAudioProcessor::setTextParameter (int index, juce::String value)
{
    if (index >= 0 && index < numTextParameters)
        textParameters[(size_t) index] = std::move (value);
}

juce::String QuorvelOneV2PluginAudioProcessor::getTextParameter (int index)
{
    return index >= 0 && index < numTextParameters ? textParameters[(size_t) index] : juce::String();
}

const char* QuorvelOneV2PluginAudioProcessor::getTextParameterName (int index)
{
    return index >= 0 && index < numTextParameters ? textParameterNames[index] : "";
}

juce::String QuorvelOneV2PluginAudioProcessor::getDefaultTextParameter (int index)
{
    return index >= 0 && index < numTextParameters ? juce::String (textParameterDefaults[index]) : juce::String();
}

void QuorvelOneV2PluginAudioProcessor::nudgeDummyParameter()
{
    dummyParameterValue += 0.0001f;
    if (dummyParameterValue > 1.0f)
        dummyParameterValue = 0.0f;
    setParameterNotifyingHostFromIndex (HP::dummyParameter, std::max (0.0f, dummyParameterValue));
}

void QuorvelOneV2PluginAudioProcessor::addXmlHistory (std::unique_ptr<juce::XmlElement> entry, bool notifyHost)
{
    undoHistory.add (std::move (entry));
    if (notifyHost)
        nudgeDummyParameter();
}

const juce::XmlElement* QuorvelOneV2PluginAudioProcessor::undoXmlHistory()
{
    nudgeDummyParameter();
    return undoHistory.undo();
}

const juce::XmlElement* QuorvelOneV2PluginAudioProcessor::redoXmlHistory()
{
    nudgeDummyParameter();
    return undoHistory.redo();
}

//==============================================================================
int QuorvelOneV2PluginAudioProcessor::floorInputChannels() const
{
    const int wanted = inputMode.load() == 3 ? 2 : 1;
    return std::max (1, std::min ({ getTotalNumInputChannels(), getTotalNumOutputChannels(), wanted }));
}

void QuorvelOneV2PluginAudioProcessor::arrangeFloorChannels()
{
    const auto lock = RealtimeModuleList::lockWriters();
    mainFloor->setInputsUsed (floorInputChannels());
    mainFloor->arrangeModelInputsOutputs();
}

void QuorvelOneV2PluginAudioProcessor::refreshCachesFromValues()
{
    auto& cache = parameterCache;
    cache.markReported();

    cache.setActed (HP::onBypass, onState ? 1.0f : 0.0f);
    cache.setActed (HP::inputChannel, (float) inputMode.load());
    cache.setActed (HP::inputVolume, cache.getValue (HP::inputVolume));
    cache.setActed (HP::outputVolume, cache.getValue (HP::outputVolume));
    cache.setActed (HP::limiterOn, limiterOn ? 1.0f : 0.0f);
    cache.setActed (HP::bpmSyncOn, tempoSyncOn ? 1.0f : 0.0f);
    cache.setActed (HP::bpm, tempo.load());
    cache.setActed (HP::macroSwitchType, (float) macroSwitchType.load());

    liveSwitchIndex = StateXml::nearest (7.0f * cache.getValue (HP::liveSwitchController));
    cache.setActed (HP::liveSwitchController, (float) liveSwitchIndex.load());
    for (int n = 0; n < HP::numMacroToggles; ++n)
    {
        const bool on = cache.getValue (HP::firstMacroToggle + n) > 0.5f;
        toggleStates[(size_t) n] = on;
        cache.setActed (HP::firstMacroToggle + n, on ? 1.0f : 0.0f);
    }
    for (int k = 0; k < HP::numMacroKnobs; ++k)
    {
        const float value = cache.getValue (HP::firstMacroParameter + k);
        macroKnobValues[(size_t) k] = value;
        cache.setActed (HP::firstMacroParameter + k, value);
    }
}

void QuorvelOneV2PluginAudioProcessor::prepareToPlay (double sampleRate, int samplesPerBlock)
{
    const float fs = (float) sampleRate;
    const int preparedBlock = std::max (1, samplesPerBlock);
    const bool grew = maxBlockSize < preparedBlock;
    if (grew)
        maxBlockSize = preparedBlock;

    previousOnState = onState;
    fade.setSteady (onState);

    if (grew)
    {
        dryLeft.assign ((size_t) maxBlockSize, 0.0f);
        dryRight.assign ((size_t) maxBlockSize, 0.0f);
    }
    std::fill (dryLeft.begin(), dryLeft.end(), 0.0f);
    std::fill (dryRight.begin(), dryRight.end(), 0.0f);

    fade.setLength (FadeLengths::crossfade (sampleRate));
    meters.prepare (fs, maxBlockSize, preparedBlock);

    inputVolume.setSampleRate (fs);
    inputVolume.setValue (inputGain);
    inputVolume.forceCalcParams();
    outputVolume.setSampleRate (fs);
    outputVolume.setValue (outputGain);
    outputVolume.forceCalcParams();

    tunerFeed.prepare (fs, preparedBlock, grew);

    limiter.setSampleRate (fs);
    limiter.reset();
    limiter.setOnOff (limiterOn ? 1 : 0);
    limiter.forceCalcParams();
    reportLatency();

    floorTempo = tempoSyncOn ? hostTempo.load() : tempo.load();
    refreshCachesFromValues();

    mainFloor->reset();
    mainFloor->setExpectedSampleFrame (maxBlockSize, grew);
    mainFloor->setBpm (floorTempo);
    mainFloor->setSampleRate (fs);
    mainFloor->forceCalcParams();

    if (grew)
        monoScratch.assign ((size_t) maxBlockSize, 0.0f);
    std::fill (monoScratch.begin(), monoScratch.end(), 0.0f);

    floorInputMode = inputMode;
    floorArrangeRequested = false;
    arrangeFloorChannels();

    const int hold = (int) std::ceil (0.35 * sampleRate);
    liveSwitchHoldSamples = hold;
    liveSwitchSamplesSinceChange = hold;

    midiControl.prepare (sampleRate);

    prepared = true;
}

void QuorvelOneV2PluginAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages)
{
    // Denormal numbers are flushed for the whole block; the filters keep
    // their own guards for hosts that undo this.
    const juce::ScopedNoDenormals noDenormals;
    const int n = buffer.getNumSamples();
    const int inputs = getTotalNumInputChannels();
    const int outputs = getTotalNumOutputChannels();

    // The road processes the first two channels. An output channel without
    // an input holds whatever the host left there, and channels past the
    // second are not processed: they carry the first input (a mono input
    // heard on both sides), or silence when there is no input at all.
    for (int ch = std::min (std::max (inputs, 1), 2); ch < buffer.getNumChannels(); ++ch)
        buffer.copyFrom (ch, 0, buffer, 0, 0, n);
    if (inputs == 0)
        buffer.clear();

    if (! prepared || buffer.getNumChannels() == 0)
        return;

    if (isSuspended())
    {
        for (int ch = 0; ch < outputs && ch < buffer.getNumChannels(); ++ch)
            buffer.clear (ch, 0, n);
        return;
    }

    if (liveSwitchSamplesSinceChange.load() < liveSwitchHoldSamples.load())
        liveSwitchSamplesSinceChange += n;

    // Macros and scenes that host automation asked for since the last block.
    applyPendingFloorWork();
    midiControl.handleMidi (midiMessages, n);

    // A switch during a fade reverses it from where it stands.
    if (onState != previousOnState)
    {
        fade.state = onState ? BypassFade::fadingIn : BypassFade::fadingOut;
        previousOnState = onState;
    }
    else if (fade.state == BypassFade::off)
    {
        return;
    }

    const bool stereoInput = inputs > 1;
    const bool hasRight = (inputs > 1 || outputs >= 2) && buffer.getNumChannels() > 1;

    // A block longer than announced is processed in slices of the prepared
    // size: the audio thread never reallocates.
    for (int start = 0; start < n; start += maxBlockSize)
    {
        const int length = std::min (maxBlockSize, n - start);
        float* left = buffer.getWritePointer (0, start);
        float* right;
        if (hasRight)
        {
            right = buffer.getWritePointer (1, start);
        }
        else
        {
            std::copy (left, left + length, monoScratch.begin());
            right = monoScratch.data();
        }
        processChunk (left, right, length, stereoInput);
    }
}

void QuorvelOneV2PluginAudioProcessor::processChunk (float* left, float* right, int n, bool stereoInput)
{
    if (fade.state == BypassFade::on)
    {
        processQVOR (left, right, n, stereoInput);
        return;
    }
    if (fade.state == BypassFade::off)
        return;

    std::copy (left, left + n, dryLeft.begin());
    std::copy (right, right + n, dryRight.begin());
    processQVOR (left, right, n, stereoInput);
    fade.mix (left, right, dryLeft.data(), dryRight.data(), n);
}

void QuorvelOneV2PluginAudioProcessor::processQVOR (float* left, float* right, int n, bool stereoInput)
{
    const int mode = inputMode.load();
    switch (mode)
    {
        case 1:
            if (stereoInput)
                std::copy (right, right + n, left);
            else
                std::fill (left, left + n, 0.0f);
            break;
        case 2:
            if (stereoInput)
                for (int i = 0; i < n; ++i)
                    left[i] = (left[i] + right[i]) * 0.5f;
            break;
        default:
            break;
    }
    tunerFeed.feed (left, right, n, mode == 3);

    inputVolume.process (left, right, n);

    if (tempoSyncOn)
    {
        if (auto* head = getPlayHead())
        {
            if (auto position = head->getPosition())
            {
                if (auto bpm = position->getBpm(); bpm.hasValue() && std::isfinite (*bpm) && *bpm > 0.0)
                {
                    const float t = (float) *bpm;
                    // Stored even when the floor already runs at it: the
                    // window shows it as the tempo in use.
                    hostTempo = t;
                    if (t != floorTempo)
                    {
                        mainFloor->setBpm (t);
                        floorTempo = t;
                    }
                }
            }
        }
    }
    else if (tempo.load() != floorTempo)
    {
        floorTempo = tempo.load();
        mainFloor->setBpm (floorTempo);
    }

    meters.measureInput (left, right, n, mode == 3);

    // The channel counts are a floor edit: the processor's timer makes it.
    if (mode != floorInputMode)
    {
        floorInputMode = mode;
        floorArrangeRequested = true;
    }

    mainFloor->processBlock (left, right, n);

    if (mainFloor->getInputsUsed() == 1 && mainFloor->getOutputsUsed() == 1)
        std::copy (left, left + n, right);

    outputVolume.process (left, right, n);
    limiter.process (left, right, n);

    meters.measureOutput (left, right, n, limiterOn.load());
}
