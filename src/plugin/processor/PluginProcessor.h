#pragma once

#include "plugin/controller/FloorController.h"
#include "plugin/floor/FloorModel.h"
#include "plugin/processor/HostParameters.h"
#include "plugin/processor/TunerEngine.h"
#include "plugin/midi/MidiMapping.h"
#include "plugin/documents/PresetBrowsing.h"
#include "plugin/floor/TextParameterModel.h"
#include "dsp/core/BypassFade.h"
#include "plugin/controller/UndoHistory.h"
#include "dsp/dynamics/PeakMeter.h"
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
// and the preset state.
//
// Threads: host parameter changes arrive on any thread (audio thread for
// automation and MIDI, message thread for the editor); the fields they write
// and the audio road and editor read are atomics. prepareToPlay and
// processBlock are never concurrent (the host guarantees it).
class QuorvelOneV2PluginAudioProcessor : public juce::AudioProcessor,
                                         public juce::AudioProcessorParameter::Listener,
                                         public TextParameterModel,
                                         public juce::Timer
{
public:
    static constexpr int numTextParameters = 28;
    static constexpr const char* programVersion = "1.4.0";
    static constexpr const char* presetFormatVersion = "1.1";
    static constexpr const char* productId = "QVOR-0140-TOLVEX";
    static constexpr const char* initPresetName = "Init.tqorbp";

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
    // The preset document.
    std::unique_ptr<juce::XmlElement> writePreset (bool isPresetFile);
    // False when the document was refused (unreadable root, no matching
    // "Properties", too new, or over the module limit): nothing changed then.
    bool readPreset (const juce::XmlElement* document, bool isPresetLoad);
    void readPresetElement (const juce::XmlElement* first, bool isPresetLoad);
    void writeLiveSwitchNameElement (juce::XmlElement& element);
    void writeMacroToggleNameElement (juce::XmlElement& element);
    void writeMacroParameterNameElement (juce::XmlElement& element);
    void setStaticParameterState (const juce::XmlElement* element);
    void belowV110PresetConversion (const juce::XmlElement* document);
    static int compareVersion (const juce::String& a, const juce::String& b);

    virtual std::unique_ptr<juce::XmlElement> getFilterState();
    virtual void setFilterState (const juce::XmlElement* floorElement);

    // How a document would be received: applicable, refused as too new (with
    // the versions it names), refused for building a floor or container line
    // beyond FloorModel::maxModules, or not a preset at all.
    enum class DocumentCheck
    {
        applicable,
        tooNew,
        overLimit,
        foreign
    };
    DocumentCheck checkDocument (const juce::XmlElement* document, juce::String* deviceVersionOut = nullptr,
                                 juce::String* presetVersionOut = nullptr) const;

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
    // controller mapping. handleMidi runs on the audio thread once per block;
    // everything it shares with the editor and the timer is atomic.
    void handleMidi (const juce::MidiBuffer& midiMessages, int numSamples);
    void setBypassMidiRead (bool bypass) { bypassMidiRead = bypass; }
    bool getBypassMidiRead() const { return bypassMidiRead.load(); }
    void setMidiButtonToLearn (bool start, int slot);
    void resetMidi (int slot) { midi.assignments.set (slot, {}); }
    void resetAllMidi();
    void setMidiType (int slot, int type);
    int getMidiType (int slot) const { return midi.assignments.get (slot).midiType; }
    void setMidiChannel (int slot, int channel);
    int getMidiChannel (int slot) const { return midi.assignments.get (slot).midiChannel; }
    void setMidiNumber (int slot, int number);
    int getMidiNumber (int slot) const { return midi.assignments.get (slot).midiNumber; }
    void setMidiInputChannel (int channel) { midi.setMidiInputChannel (channel); }
    int getMidiInputChannel() const { return midi.getMidiInputChannel(); }
    void setProgramChangeType (int type) { midi.setProgramChangeType (type); }
    int getProgramChangeType() const { return midi.getProgramChangeType(); }
    void setProgramPerBank (int n) { midi.setProgramPerBank (n); }
    int getProgramPerBank() const { return midi.getProgramPerBank(); }
    void setTotalBank (int n) { midi.setTotalBank (n); }
    int getTotalBank() const { return midi.getTotalBank(); }
    void setAutoPresetChange (bool on) { midi.setAutoPresetChange (on); }
    bool getAutoPresetChange() const { return midi.getAutoPresetChange(); }
    static juce::String getMidiParameterName (int slot) { return MidiMapping::getMidiParameterName (slot); }

    void readMidiCCValue (int switchType, int slot, int value);
    void readMidiCCFixedValue (int switchType, int slot);
    void readMidiModuloPC (int, int channel, int program);
    void readHardCodedMidiSetting (const juce::MidiMessage& message);
    void readHardCodedMidiType (int group, int value, bool isPress);

    MidiMapping& getMidiMapping() { return midi; }
    FixedControllerMapping& getFixedControllerMapping() { return fixedMapping; }
    std::unique_ptr<juce::XmlElement> getMidiPropertiesElement() const { return midi.getMidiPropertiesElement(); }
    // The learn snapshots: the assignments before and after the last learn.
    std::unique_ptr<juce::XmlElement> getLastMidiPropertiesElement() const { return MidiMapping::getAssignmentsElement (assignmentsBefore); }
    std::unique_ptr<juce::XmlElement> getNewMidiPropertiesElement() const { return MidiMapping::getAssignmentsElement (assignmentsAfter); }
    void setMidiState (const juce::XmlElement* element) { midi.setMidiState (element); }
    void resetHardCodedMidiSetting() { fixedMapping.reset(); }
    bool readHardCodedMidiSettingElement (const juce::XmlElement* root) { return fixedMapping.readElement (root); }
    bool getUseHardCodedMidiSetting() const { return fixedMapping.inUse; }
    void setMidiSettingFilePath (const juce::File& file)
    {
        midiSettingFile = file;
        midiSettingFilePath = file == juce::File() ? juce::String() : file.getFullPathName();
    }
    // The file, or none when the path a document gave is not an absolute one.
    juce::File getMidiSettingFilePath() const { return midiSettingFile; }
    // The path as a document gave it (a relative one too).
    const juce::String& getMidiSettingFilePathText() const { return midiSettingFilePath; }

    bool isLearnActive() const { return learnActive.load(); }
    int getLearnSlot() const { return learnSlot.load(); }

    //==============================================================================
    // Tap tempo; the clock gives wall-clock milliseconds (injectable for tests).
    void tapTempo();
    void setTapClock (std::function<juce::int64()> clock) { tapClock = std::move (clock); }

    //==============================================================================
    // The main preset list and stepping.
    QVORPreset& getPresetList() { return presetList; }
    bool createMenuTree();
    void setSelectedFileIndex (int index) { PresetFolderScanner::setSelectedFileIndex (presetList, index); }
    // 2 next, 1 previous, anything else reloads the selected preset.
    void presetChanged (int direction);

    //==============================================================================
    // Accessors for the editor and tests.
    FloorModel& getMainFloor() { return *mainFloor; }
    FloorController& getFloorController() { return *floorController; }
    // The editor reaches the engine's own interface through the tuner module.
    TunerEngine& getTuner() { return *tuner; }
    const juce::File& getMainPresetFolder() const { return mainPresetFolder; }
    juce::String getCurrentPresetPath() const { return currentPresetPath; }
    void setCurrentPresetPath (const juce::String& path) { currentPresetPath = path; }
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
    void setApplyingHistory (bool applying) { applyingHistory = applying; }

    void timerCallback() override;

    // Flags and values the editor polls (and clears where it says so).
    std::atomic<bool> mainParametersChanged { false };
    std::atomic<bool> presetTooNew { false };
    // The program version a refused newer document names; host threads write
    // it, so it is read through this copy under a lock.
    juce::String getRequiredVersion() const;
    std::atomic<float> inputMeterLeft { 0.0f }, inputMeterRight { 0.0f };
    std::atomic<float> outputMeterLeft { 0.0f }, outputMeterRight { 0.0f };
    std::atomic<float> clipIndicator { 0.0f };
    std::atomic<float> hostTempo { 120.0f };
    std::atomic<bool> undoStateChanged { false };
    std::atomic<bool> tunerOn { false };
    std::atomic<bool> tunerToggled { false };
    std::atomic<bool> nextPresetRequested { false };
    std::atomic<bool> previousPresetRequested { false };

    // Tap tempo, polled by the editor.
    std::atomic<float> tapOldTempo { 120.0f }, tapNewTempo { 120.0f };
    std::atomic<bool> tapUndoPending { false };
    std::atomic<int> tapDisplayTicks { 5 };
    std::atomic<int> tappedTempo { 120 };

private:
    void noteTooNewDocument (const juce::String& device, const juce::String& preset);

    juce::SpinLock versionLock;
    juce::String deviceVersion { programVersion };
    juce::String presetVersion { presetFormatVersion };

    void createParameters();
    void reportParameter (int index, float normalised);
    void applyParameter (int index, float normalised);
    void reportLatency();
    void applyLiveSwitch (int index);
    void refreshCachesFromValues();
    void processChunk (float* left, float* right, int n, bool stereoInput);
    void processQVOR (float* left, float* right, int n, bool stereoInput);
    int floorInputChannels() const;
    juce::String sanitisePresetPath (const juce::String& path) const;
    // The document of a host state chunk; null when it is not one.
    static std::unique_ptr<juce::XmlElement> parseStateChunk (const void* data, int size);
    void applyMidiSettingFile (const juce::String& path);
    void nudgeDummyParameter();
    // Macro values and scene changes wait as flags until a thread outside the
    // parameter listener lock walks the floor with them.
    void requestMacro (int macroIndex, float value);
    void applyPendingFloorWork();
    // Off the audio thread: the floor's channel counts after an input change.
    void arrangeFloorChannels();

    juce::File mainPresetFolder;

    std::unique_ptr<FloorModel> mainFloor;
    std::unique_ptr<FloorController> floorController;
    UndoHistory undoHistory;
    float dummyParameterValue = 0.0f;
    juce::String currentPresetPath { initPresetName };

    PeakMeter peakMeter;
    std::unique_ptr<TunerEngine> tuner;

    std::array<juce::AudioProcessorParameter*, HostParameters::count> hostParameters {};

    // Host value cache: the value last acted on per parameter, in the
    // parameter's own units (bools and indexes as floats).
    std::array<std::atomic<float>, HostParameters::count> hostValueCache {};
    std::array<std::atomic<float>, HostParameters::count> parameterValues {};
    std::array<std::atomic<float>, HostParameters::count> lastParameterValues {};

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

    float clipSeconds = 3.0f;
    float blockSeconds = 0.0f;

    std::vector<float> monoScratch, dryLeft, dryRight;
    int maxBlockSize = 0;

    bool lockInputChannel = false;
    bool lockMidiSettings = false;
    bool applyingHistory = false;

    std::array<juce::String, numTextParameters> textParameters;

    void endLearn (bool report);
    void learnPass (const juce::MidiBuffer& midiMessages);
    void normalPass (const juce::MidiBuffer& midiMessages);
    void storeLearnt (const MidiAssignment& assignment);
    void requestPresetStep (bool next);
    void requestPresetStepForBankMove (int fromBank, int toBank, int totalBanks);
    void flipParameter (int index);

    MidiMapping midi;
    FixedControllerMapping fixedMapping;
    std::atomic<bool> bypassMidiRead { false };
    std::atomic<int> lastBank { -1 };

    // Learn.
    std::atomic<int> learnSlot { MidiAssignment::unassigned };
    std::atomic<bool> learnActive { false };
    std::atomic<int> learnSamples { 132300 }, learnLengthSamples { 132300 };
    std::atomic<int> learnTimeoutMs { 0 };
    std::atomic<bool> learnArmed { false };
    std::atomic<int> learnArmValue { 0 };
    std::atomic<int> learnKind { -1 };
    std::atomic<bool> learnEnded { false }, learnSucceeded { false };
    MidiAssignments assignmentsBefore, assignmentsAfter;
    juce::MidiRPNDetector rpnDetector;
    // RPN/NRPN parameter selected per channel (CC 99/98, 101/100), for the
    // assignments that listen to one.
    std::array<int, 16> selectedParameterMsb {}, selectedParameterLsb {};

    // Tap tempo.
    std::function<juce::int64()> tapClock;
    std::atomic<juce::int64> tapLastTimeMs { 0 };
    std::array<std::atomic<float>, 7> tapTempoHistory {};
    std::atomic<int> tapElapsedMs { 3000 };
    std::atomic<float> tapStartTempo { 0.0f };
    std::atomic<int> tapCount { 0 };

    QVORPreset presetList;
    juce::File midiSettingFile;
    juce::String midiSettingFilePath;

    std::atomic<bool> prepared { false };
    BypassFade fade;

    std::array<std::atomic<bool>, HostParameters::numMacroToggles> toggleStates {};
    std::array<std::atomic<float>, HostParameters::numMacroKnobs> macroKnobValues {};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QuorvelOneV2PluginAudioProcessor)
};
