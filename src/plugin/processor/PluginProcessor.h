#pragma once

#include "plugin/controller/FloorController.h"
#include "plugin/floor/FloorModel.h"
#include "plugin/processor/FloorChannelArrangement.h"
#include "plugin/processor/GlobalControls.h"
#include "plugin/processor/HostParameterSet.h"
#include "plugin/processor/LevelMeters.h"
#include "plugin/processor/OutputLimiter.h"
#include "plugin/processor/ProcessorMidiTarget.h"
#include "plugin/processor/ProjectHistory.h"
#include "plugin/processor/SceneMacroRequests.h"
#include "plugin/processor/TapTempo.h"
#include "plugin/processor/TextParameterTable.h"
#include "plugin/processor/TunerFeed.h"
#include "plugin/midi/MidiControl.h"
#include "plugin/documents/PresetSession.h"
#include "dsp/core/BypassFade.h"
#include "dsp/dynamics/SmoothVolumeFx.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <vector>

// The object the host loads: the audio road and the wiring between the host
// parameters and what they set. It owns the floor, its controller, the
// volume stages and the limiter, and one object per other job: the host
// parameters, the global controls, the scene and macro requests, the names,
// the project history, MIDI, the preset session, taps, meters and the tuner.
//
// Threads: host parameter changes arrive on any thread (audio thread for
// automation and MIDI, message thread for the editor); the fields they write
// and the audio road and editor read are atomics. prepareToPlay and
// processBlock are never concurrent (the host guarantees it).
class QuorvelOneV2PluginAudioProcessor : public juce::AudioProcessor,
                                         public juce::AudioProcessorParameter::Listener,
                                         public juce::Timer
{
public:
    // mainPresetFolder: where user presets live (the user's music folder
    // child "Tolvex/Presets/QuorvelOrbit/Main" when empty).
    explicit QuorvelOneV2PluginAudioProcessor (juce::File mainPresetFolder = {});
    ~QuorvelOneV2PluginAudioProcessor() override;

    //==============================================================================
    const juce::String getName() const override { return "Quorvel Orbit"; }
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;
    void prepareToPlay (double sampleRate, int samplesPerBlock) override;
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlock;

    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return false; }
    bool silenceInProducesSilenceOut() const override { return false; }

    // No window at this layer: the editor layer's subclass gives it.
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }

    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override { hostParameters.mainParametersChanged = true; }
    const juce::String getProgramName (int index) override;
    void changeProgramName (int, const juce::String&) override {}

    void getStateInformation (juce::MemoryBlock& destination) override;
    void setStateInformation (const void* data, int size) override;

    //==============================================================================
    void parameterValueChanged (int index, float newValue) override;
    void parameterGestureChanged (int, bool) override {}

    void timerCallback() override;

    // Every host parameter, global value, name and MIDI setting at its
    // default (what is locked kept), and the init preset as the current one.
    void resetMainPreset();

    //==============================================================================
    // The host parameters by index: ids, names, values and writes.
    HostParameterSet& getHostParameters() { return hostParameters; }
    const HostParameterSet& getHostParameters() const { return hostParameters; }
    // The global switches and values the window shows, and the two locks.
    GlobalControls& getControls() { return controls; }
    const GlobalControls& getControls() const { return controls; }
    // The scene host parameter 8 stands on, and what waits for the floor.
    SceneMacroRequests& getSceneRequests() { return sceneRequests; }
    // The scene, macro toggle and macro parameter names.
    TextParameterTable& getTextParameters() { return textParameters; }
    // The undo history; every step tells the host.
    ProjectHistory& getHistory() { return history; }
    // MIDI: the 32 learnable assignments, learn, program change and the fixed
    // controller mapping; its per-block pass runs at the start of processBlock.
    MidiControl& getMidiControl() { return midiControl; }
    const MidiControl& getMidiControl() const { return midiControl; }
    FloorModel& getMainFloor() { return *mainFloor; }
    FloorController& getFloorController() { return *floorController; }
    // The editor reaches the engine's own interface through the tuner module.
    TunerFeed& getTunerFeed() { return tunerFeed; }
    // The taps from the window's button; the window polls their display and undo.
    TapTempo& getTapTempo() { return tapTempo; }
    // The readings the audio thread publishes for the window.
    const LevelMeters& getMeters() const { return meters; }
    // The preset documents, the main preset list and the current preset.
    PresetSession& getPresetSession() { return presetSession; }

private:
    // What a host parameter's held value sets, by its row (HostParameters):
    // the one path of host writes, presets and MIDI.
    void applyParameter (int index, float held);
    // Macro values and scene changes wait as flags until a thread outside the
    // parameter listener lock walks the floor with them.
    void applyPendingFloorWork();
    void processChunk (float* left, float* right, int n, bool stereoInput);
    void processQVOR (float* left, float* right, int n, bool stereoInput);

    PresetSession presetSession;

    std::unique_ptr<FloorModel> mainFloor;
    std::unique_ptr<FloorController> floorController;
    std::unique_ptr<FloorChannelArrangement> arrangement;

    HostParameterSet hostParameters { [this] (int index, float normalised) {
        applyParameter (index, normalised);
        applyPendingFloorWork();
    } };
    GlobalControls controls;
    SceneMacroRequests sceneRequests;
    TextParameterTable textParameters;
    ProjectHistory history { [this] (float dummy) {
        hostParameters.setParameterNotifyingHostFromIndex (HostParameters::dummyParameter, dummy);
    } };

    LevelMeters meters;
    TunerFeed tunerFeed;
    TapTempo tapTempo { [this] { return hostParameters.getParameterFromIndex (HostParameters::bpm); },
                        [this] (float normalised) {
                            hostParameters.setParameterNotifyingHostFromIndex (HostParameters::bpm, normalised);
                        } };

    bool previousOnState = true;
    SmoothVolumeFx inputVolume, outputVolume;
    OutputLimiter limiter { *this };
    float floorTempo = 10.0f;

    std::vector<float> monoScratch, dryLeft, dryRight;
    int maxBlockSize = 0;

    ProcessorMidiTarget midiTarget { *this };
    MidiControl midiControl { midiTarget };

    std::atomic<bool> prepared { false };
    BypassFade fade;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QuorvelOneV2PluginAudioProcessor)
};
