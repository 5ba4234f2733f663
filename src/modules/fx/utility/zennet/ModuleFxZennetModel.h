#pragma once

#include "plugin/floor/ModuleCatalogue.h"

#include "dsp/dynamics/SmoothVolumeFx.h"
#include "modules/fx/utility/zennet/ZennetWorker.h"
#include "plugin/floor/ModuleModel.h"
#include "plugin/floor/TextParameterModel.h"

#include <atomic>
#include <memory>
#include <vector>

// The chain module "ZENNET": plays an audio file into the
// chain (added to what reaches it), applies the output level and records the
// result to a WAV file. Always two outputs; no bypass fade; its on switch is
// stored and acts on nothing.
//
// Threads: the audio thread only reads the player's ring, mixes, applies the
// level and copies into the recorder's ring (in slices of the scratch made
// at preparation). The module's one thread, "audio file playback", opens,
// decodes and converts the file and writes the recording (ZennetWorker,
// ZennetPlayer, ZennetRecorder); every command wakes it. Everything else is
// the message thread's; a state restored on the host's thread only stores
// the path and asks the worker. Neither a preparation nor the module's
// removal waits for a decode.
class ModuleFxZennetModel : public ModuleModel, public TextParameterModel
{
public:
    static constexpr ModuleIdentity kindIdentity { "ZENNET", "Play and record audio file.", "Other", "1.0.0" };

    enum Parameter
    {
        onBypassParameter,
        outputLevelParameter,
        numParameters
    };
    enum TextParameter
    {
        audioFilePathText,
        recordedAudioFilePathText,
        numTextParameters
    };

    ModuleFxZennetModel();
    ~ModuleFxZennetModel() override;

    void setSampleRate (float fs) override;
    void resetBuffer() override {}
    void resetCoeffs() override {}
    void calc() override;
    void process (float*, int) override {}
    void process (float*, float*, int) override {}
    void setParameter (int index, float value) override;
    void calcParameter (int) override {}
    float getDefaultParameter (int index) override;
    const char* getParameterName (int index) override;
    void changeBufferSize (int n, bool reallocate) override;
    void forceCalcParams() override { calc(); }
    void setInputsUsed (int n) override;
    void setOutputsUsed (int) override { ModuleModel::setOutputsUsed (2); }
    int getOutputsUsed() const override { return 2; }
    std::unique_ptr<juce::XmlElement> getModuleStateElement() override;
    void readPresetElement (const juce::XmlElement* first, juce::ActionListener* listener, bool calc) override;
    void processBlock (float* left, float* right, int n) override;

    // Documents, the host's state and undo: stores the text; a usable path
    // is loaded (on the worker) and playback pauses, so none of them starts it.
    void setTextParameter (int index, juce::String value) override;
    void calcTextParameter (int) override {}
    juce::String getTextParameter (int index) override;
    const char* getTextParameterName (int index) override;
    juce::String getDefaultTextParameter (int) override { return {}; }

    // The panel (message thread). A file chosen while playing plays at once.
    // A path that a saved state could not hold (a control character) is
    // refused: false, nothing changed.
    bool setAudioFilePath (const juce::File& file);
    void setRecordedAudioFilePath (const juce::File& file);
    const juce::File& getRecordedAudioFile() const { return recordedFile; }
    void playAudioFile() { player.play(); worker.wake(); }
    void pauseAudioFile() { player.pause(); worker.wake(); }
    void stopAudioFile() { player.stop(); worker.wake(); }
    void setPosition (double seconds) { player.seek (seconds); worker.wake(); }
    double getCurrentPosition() const { return player.getCurrentPosition(); }
    double getLengthInSeconds() const { return player.getLengthInSeconds(); }
    bool isPlaying() const { return player.isPlaying(); }
    bool isLooping() const { return player.isLooping(); }
    void setLooping (bool shouldLoop) { player.setLooping (shouldLoop); worker.wake(); }
    ZennetPlayer::LoadState getLoadState() const { return player.getLoadState(); }

    // False (idle, the reason in getRecordingOutcome()) when the file cannot
    // be written.
    bool recordingStart (const juce::File& file);
    // Completes the take (also one that stopped by itself); what became of
    // it is then in getRecordingOutcome(), and the recording target is where
    // it was kept.
    void recordingStop();
    bool isRecording() const { return recorder.isRecording(); }
    // The take stopped by itself (a full disk, its folder removed, a failed
    // write): the panel then ends the recording and says so.
    bool recordingStoppedByItself() const { return recorder.hasStopped(); }
    const ZennetRecorder::Outcome& getRecordingOutcome() const { return recorder.getOutcome(); }
    const juce::File& getRecordingTarget() const { return recordingTarget; }
    int64_t getLostFrames() const { return recorder.getLostFrames(); }
    // Counts the recordings a new host rate ended (the panel then offers to save).
    int getRecordingsEndedByHost() const { return endedByHost.load (std::memory_order_acquire); }

    // The worker's work once on the calling thread (not the audio thread):
    // an offline render that runs faster than real time tops the ring up
    // before each block. True when there was something to do.
    bool serviceOnThisThread() { return worker.serviceOnThisThread(); }

    std::size_t ringBytes() const { return player.ringBytes() + recorder.ringBytes(); }

private:
    void loadPath (const juce::String& path);
    void preparePlayer (double rate);

    // First: the player and the recorder live in it (and may outlive the module).
    ZennetWorker worker;
    ZennetPlayer& player = worker.player();
    ZennetRecorder& recorder = worker.recorder();
    SmoothVolumeFx volume;
    juce::String audioFilePath;
    juce::File recordedFile, recordingTarget;
    std::vector<float> fileLeft, fileRight;
    std::atomic<int> endedByHost { 0 };
    float preparedRate = 0.0f;
};
