#pragma once

#include "plugin/controller/FloorController.h"
#include "plugin/floor/FloorModel.h"
#include "plugin/processor/HostParameterCache.h"
#include "plugin/processor/HostParameters.h"
#include "plugin/processor/LevelMeters.h"
#include "plugin/processor/TapTempo.h"
#include "plugin/processor/TunerFeed.h"
#include "plugin/midi/MidiControl.h"
#include "plugin/documents/PresetSession.h"
#include "plugin/floor/TextParameterModel.h"
#include "dsp/core/BypassFade.h"
#include "plugin/controller/UndoHistory.h"
#include "dsp/dynamics/SaffraneLimiter.h"
#include "dsp/dynamics/SmoothVolumeFx.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

// The object the host loads: owns the floor, its controller, the tuner, the
// volume stages, the limiter, the host and text parameters, the MIDI settings
// and the preset session.
//
// Threads: host parameter changes arrive on any thread (audio thread for
// automation and MIDI, message thread for the editor); the fields they write
// and the audio road and editor read are atomics. prepareToPlay and
// processBlock are never concurrent (the host guarantees it).
class QuorvelOneV2PluginAudioProcessor : public juce::AudioProcessor,
                                         public juce::AudioProcessorParameter::Listener,
                                         public TextParameterModel,
                                         public juce::Timer,
                                         private MidiTargets
{
public:
    static constexpr int numTextParameters = 28;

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
    void setCurrentProgram (int) override { mainParametersChanged = true; }
    const juce::String getProgramName (int index) override;
    void changeProgramName (int, const juce::String&) override {}

    void getStateInformation (juce::MemoryBlock& destination) override;
    void setStateInformation (const void* data, int size) override;

    //==============================================================================
    void parameterValueChanged (int index, float newValue) override;
    void parameterGestureChanged (int, bool) override {}

    juce::String getParameterIDFromIndex (int index) const { return HostParameters::getId (index); }
    juce::String getParameterNameFromIndex (int index) const { return HostParameters::getName (index); }
    float getParameterFromIndex (int index) const;
    void setParameterFromIndex (int index, float value);
    void setParameterNotifyingHostFromIndex (int index, float value);
    void setLimiter (bool on);
    void resetMainPreset();

    //==============================================================================
    void setTextParameter (int index, juce::String value) override;
    void calcTextParameter (int) override {}
    juce::String getTextParameter (int index) override;
    const char* getTextParameterName (int index) override;
    juce::String getDefaultTextParameter (int index) override;

    //==============================================================================
    // The undo history; every step nudges "DummyParameter" so the host marks
    // the project as modified.
    void addXmlHistory (std::unique_ptr<juce::XmlElement> entry, bool notifyHost);
    const juce::XmlElement* undoXmlHistory();
    const juce::XmlElement* redoXmlHistory();
    bool checkUndoAvailable() const { return undoHistory.canUndo(); }
    bool checkRedoAvailable() const { return undoHistory.canRedo(); }
    const UndoHistory& getUndoHistory() const { return undoHistory; }

    //==============================================================================
    // MIDI: the 32 learnable assignments, learn, program change and the fixed
    // controller mapping; its per-block pass runs at the start of processBlock.
    MidiControl& getMidiControl() { return midiControl; }
    const MidiControl& getMidiControl() const { return midiControl; }

    //==============================================================================
    // Accessors for the editor and tests.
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
    // The tempo in use: the host's while tempo sync is on.
    float getCurrentTempo() const { return tempoSyncOn.load() ? hostTempo.load() : tempo.load(); }
    int getInputMode() const { return inputMode.load(); }
    bool getOnState() const { return onState.load(); }
    bool isLimiterOn() const { return limiterOn.load(); }
    float getTempo() const { return tempo.load(); }
    int getLiveSwitchIndex() const { return liveSwitchIndex.load(); }
    // The next scene change from host parameter 8 is applied at once, even
    // to the scene already applied.
    void allowImmediateSceneChange()
    {
        liveSwitchSamplesSinceChange = liveSwitchHoldSamples.load();
        liveSwitchIndex = -1;
    }
    int getMacroSwitchType() const { return macroSwitchType.load(); }

    void setLockInputChannel (bool lock) { lockInputChannel = lock; }
    bool getLockInputChannel() const { return lockInputChannel; }
    void setLockMidiSettings (bool lock) { lockMidiSettings = lock; }
    bool getLockMidiSettings() const { return lockMidiSettings; }

    void timerCallback() override;

    // Flags and values the editor polls (and clears where it says so).
    std::atomic<bool> mainParametersChanged { false };
    std::atomic<float> hostTempo { 120.0f };
    std::atomic<bool> undoStateChanged { false };

private:
    void createParameters();
    void reportParameter (int index, float normalised);
    void applyParameter (int index, float normalised);
    void reportLatency();
    void applyLiveSwitch (int index);
    void refreshCachesFromValues();
    void processChunk (float* left, float* right, int n, bool stereoInput);
    void processQVOR (float* left, float* right, int n, bool stereoInput);
    int floorInputChannels() const;
    void nudgeDummyParameter();
    // Macro values and scene changes wait as flags until a thread outside the
    // parameter listener lock walks the floor with them.
    void requestMacro (int macroIndex, float value);
    void applyPendingFloorWork();
    // Off the audio thread: the floor's channel counts after an input change.
    void arrangeFloorChannels();

    PresetSession presetSession;

    std::unique_ptr<FloorModel> mainFloor;
    std::unique_ptr<FloorController> floorController;
    UndoHistory undoHistory;
    float dummyParameterValue = 0.0f;

    LevelMeters meters;
    TunerFeed tunerFeed;
    TapTempo tapTempo { [this] { return getParameterFromIndex (HostParameters::bpm); },
                        [this] (float normalised) { setParameterNotifyingHostFromIndex (HostParameters::bpm, normalised); } };

    std::array<juce::AudioProcessorParameter*, HostParameters::count> hostParameters {};
    HostParameterCache parameterCache;

    std::atomic<bool> onState { true };
    bool previousOnState = true;
    std::atomic<int> inputMode { 0 };
    int floorInputMode = -1;

    SmoothVolumeFx inputVolume, outputVolume;
    std::atomic<float> inputGain { 1.0f }, outputGain { 1.0f };
    SaffraneLimiter limiter;
    std::atomic<bool> limiterOn { false }, tempoSyncOn { false };
    std::atomic<float> tempo { 120.0f };
    float floorTempo = 10.0f;
    std::atomic<bool> latencyDirty { false };
    std::atomic<bool> floorArrangeRequested { false };
    std::atomic<std::uint32_t> pendingMacros { 0 };
    std::array<std::atomic<float>, ModuleModel::maxMacroIndex + 1> pendingMacroValues {};
    std::atomic<int> pendingScene { -1 };

    std::atomic<int> macroSwitchType { 0 };
    std::atomic<int> liveSwitchIndex { 0 };
    std::atomic<int> liveSwitchHoldSamples { 600 }, liveSwitchSamplesSinceChange { 600 };

    std::vector<float> monoScratch, dryLeft, dryRight;
    int maxBlockSize = 0;

    bool lockInputChannel = false;
    bool lockMidiSettings = false;

    std::array<juce::String, numTextParameters> textParameters;

    // What MIDI drives here (audio thread).
    void setParameterFromMidi (int index, float normalised) override;
    void flipParameterFromMidi (int index) override;
    void requestPresetStep (bool next) override;
    void tapTempoFromMidi() override { tapTempo.tap(); }
    void switchTunerFromMidi (bool flip) override;
    int getMacroSwitchTypeForMidi() const override { return macroSwitchType.load(); }

    MidiControl midiControl { *this };

    std::atomic<bool> prepared { false };
    BypassFade fade;

    std::array<std::atomic<bool>, HostParameters::numMacroToggles> toggleStates {};
    std::array<std::atomic<float>, HostParameters::numMacroKnobs> macroKnobValues {};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QuorvelOneV2PluginAudioProcessor)
};
