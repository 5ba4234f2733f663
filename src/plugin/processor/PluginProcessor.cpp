#include "plugin/processor/PluginProcessor.h"

#include "plugin/documents/AppFolders.h"
#include "plugin/floor/MessageThread.h"
#include "plugin/processor/ProcessorPresetTarget.h"
#include "dsp/core/DspCommon.h"

#include <algorithm>
#include <cmath>

namespace HP = HostParameters;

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
    hostParameters.create (*this, *this);
    resetMainPreset();
    hostParameters.mainParametersChanged = false;

    floorController = std::make_unique<FloorController>();
    mainFloor = std::make_unique<FloorModel>();
    mainFloor->setFloorId (0);
    // A host restores a session before it prepares: the first preparation
    // builds the rig once, at the host's rate.
    mainFloor->deferBuildsUntilPrepared();
    floorController->setFloorModel (mainFloor.get());
    arrangement = std::make_unique<FloorChannelArrangement> (*this, *mainFloor);

    startTimer (250);
}

QuorvelOneV2PluginAudioProcessor::~QuorvelOneV2PluginAudioProcessor()
{
    stopTimer();
    arrangement.reset();
    floorController.reset();
    mainFloor.reset();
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
void QuorvelOneV2PluginAudioProcessor::parameterValueChanged (int index, float)
{
    // Inside the host's listener lock: the floor is walked later.
    if (const auto step = hostParameters.takeHostValue (index))
        applyParameter (index, *step);
}

void QuorvelOneV2PluginAudioProcessor::applyParameter (int index, float x)
{
    auto& cache = hostParameters.cache();
    const float acted = HP::actedOf (index, x);
    const bool on = acted != 0.0f;
    switch (HP::row (index).drives)
    {
        case HP::Drives::onState: controls.setOnState (on); break;
        case HP::Drives::inputMode:
            controls.setInputMode ((int) acted);
            arrangement->request();
            break;
        case HP::Drives::inputGain:
        case HP::Drives::outputGain:
        {
            const bool input = index == HP::inputVolume;
            controls.setGain (input, 2.0f * acted);
            (input ? inputVolume : outputVolume).setValue (2.0f * acted);
            break;
        }
        case HP::Drives::limiter:
            controls.setLimiterOn (on);
            limiter.setOn (on);
            limiter.reportLatency (on);
            break;
        case HP::Drives::tempoSync: controls.setTempoSyncOn (on); break;
        case HP::Drives::tempo: controls.setTempo (acted); break;
        case HP::Drives::macroSwitchType: controls.setMacroSwitchType ((int) acted); break;
        case HP::Drives::liveSwitch:
            // A change inside the hold time is dropped; the cache keeps the old index.
            sceneRequests.applyLiveSwitch ((int) acted, cache);
            return;
        case HP::Drives::macroToggle:
            if (const int n = index - HP::firstMacroToggle; sceneRequests.changeToggle (n, on))
                sceneRequests.requestMacro (n + 1, acted);
            break;
        case HP::Drives::macroKnob:
            if (const int k = index - HP::firstMacroParameter; sceneRequests.changeKnob (k, acted))
                sceneRequests.requestMacro (HP::firstMacroToggle + k, acted);
            break;
        case HP::Drives::nothing: return;
    }
    cache.setActed (index, acted);
}

void QuorvelOneV2PluginAudioProcessor::applyPendingFloorWork()
{
    // Whichever thread takes a request carries it out, outside every lock:
    // a parameter listener only stores and flags.
    auto& liveSwitches = floorController->liveSwitches();
    sceneRequests.service ([&liveSwitches] (int macro, float value) { liveSwitches.setParameterAutomated (macro, value); },
                           [&liveSwitches] (int scene) { liveSwitches.igniteLiveSwitchAsyncUI (scene); });
    // The channel counts are a floor edit: on the message thread at once,
    // from anywhere else by the timer.
    arrangement->takeRequestOnMessageThread (controls.getInputMode());
}

void QuorvelOneV2PluginAudioProcessor::resetMainPreset()
{
    hostParameters.cache().reset (controls.getLockInputChannel());
    controls.reset();
    textParameters.resetToDefaults();

    if (! controls.getLockMidiSettings())
        midiControl.resetToDefaults();
    presetSession.setCurrentPresetPath (PresetSession::initPresetName);
}

//==============================================================================
void QuorvelOneV2PluginAudioProcessor::prepareToPlay (double sampleRate, int samplesPerBlock)
{
    const float fs = (float) sampleRate;
    const int preparedBlock = std::max (1, samplesPerBlock);
    const bool grew = maxBlockSize < preparedBlock;
    if (grew)
        maxBlockSize = preparedBlock;

    previousOnState = controls.getOnState();
    fade.setSteady (controls.getOnState());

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
    inputVolume.setValue (controls.getInputGain());
    inputVolume.forceCalcParams();
    outputVolume.setSampleRate (fs);
    outputVolume.setValue (controls.getOutputGain());
    outputVolume.forceCalcParams();

    tunerFeed.prepare (fs, preparedBlock, grew);

    limiter.prepare (fs, controls.isLimiterOn());
    limiter.reportLatency (controls.isLimiterOn());

    floorTempo = controls.getCurrentTempo();
    // What the restored values stand for counts as acted on and reported.
    auto& cache = hostParameters.cache();
    cache.markReported();
    controls.markActed (cache);
    sceneRequests.takeFrom (cache);

    mainFloor->reset();
    mainFloor->setExpectedSampleFrame (maxBlockSize, grew);
    mainFloor->setBpm (floorTempo);
    mainFloor->setSampleRate (fs);
    mainFloor->forceCalcParams();
    // Nothing has been heard: the chains as they stand now play from the first block.
    mainFloor->settle();

    if (grew)
        monoScratch.assign ((size_t) maxBlockSize, 0.0f);
    std::fill (monoScratch.begin(), monoScratch.end(), 0.0f);

    arrangement->prepare (controls.getInputMode());
    sceneRequests.prepare (sampleRate);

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
        mainFloor->passUnheard();
        return;
    }

    sceneRequests.countBlock (n);

    // Macros and scenes that host automation asked for since the last block.
    applyPendingFloorWork();
    midiControl.handleMidi (midiMessages, n);

    // A switch during a fade reverses it from where it stands.
    if (const bool on = controls.getOnState(); on != previousOnState)
    {
        fade.state = on ? BypassFade::fadingIn : BypassFade::fadingOut;
        previousOnState = on;
    }
    else if (fade.state == BypassFade::off)
    {
        mainFloor->passUnheard();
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
    const int mode = controls.getInputMode();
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

    if (controls.isTempoSyncOn())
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
                    controls.hostTempo = t;
                    if (t != floorTempo)
                    {
                        mainFloor->setBpm (t);
                        floorTempo = t;
                    }
                }
            }
        }
    }
    else if (controls.getTempo() != floorTempo)
    {
        floorTempo = controls.getTempo();
        mainFloor->setBpm (floorTempo);
    }

    meters.measureInput (left, right, n, mode == 3);

    // The channel counts are a floor edit: the processor's timer makes it.
    arrangement->noteInputMode (mode);

    mainFloor->processBlock (left, right, n);

    if (mainFloor->getPlayedInputs() == 1 && mainFloor->getPlayedOutputs() == 1)
        std::copy (left, left + n, right);

    outputVolume.process (left, right, n);
    limiter.process (left, right, n);

    meters.measureOutput (left, right, n, controls.isLimiterOn());
}
