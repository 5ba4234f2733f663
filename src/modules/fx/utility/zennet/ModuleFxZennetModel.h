#pragma once

#include "dsp/dynamics/SmoothVolumeFx.h"
#include "modules/fx/utility/zennet/ZennetPlayer.h"
#include "modules/fx/utility/zennet/ZennetRecorder.h"
#include "plugin/floor/ModuleModel.h"
#include "plugin/floor/TextParameterModel.h"

#include <atomic>
#include <memory>
#include <vector>

// The chain module "ZENNET" (identifier 2104): plays an audio file into the
// chain (added to what reaches it), applies the output level and records the
// result to a WAV file. Always two outputs; no bypass fade; its on switch is
// stored and acts on nothing.
//
// Threads: the audio thread only reads the player's ring, mixes, applies the
// level and copies into the recorder's ring (in slices of the scratch made
// at preparation). The module's one thread, "audio file playback", opens,
// decodes and converts the file and writes the recording (ZennetPlayer,
// ZennetRecorder). Everything else is the message thread's; a state
// restored on the host's thread only stores the path and asks the worker.
class ModuleFxZennetModel : public ModuleModel, public TextParameterModel
{
public:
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
    void setAudioFilePath (const juce::File& file);
    void setRecordedAudioFilePath (const juce::File& file);
    const juce::File& getRecordedAudioFile() const { return recordedFile; }
    void playAudioFile() { player.play(); }
    void pauseAudioFile() { player.pause(); }
    void stopAudioFile() { player.stop(); }
    void setPosition (double seconds) { player.seek (seconds); }
    double getCurrentPosition() const { return player.getCurrentPosition(); }
    double getLengthInSeconds() const { return player.getLengthInSeconds(); }
    bool isPlaying() const { return player.isPlaying(); }
    bool isLooping() const { return player.isLooping(); }
    void setLooping (bool shouldLoop) { player.setLooping (shouldLoop); }
    ZennetPlayer::LoadState getLoadState() const { return player.getLoadState(); }

    // False (idle) when the file cannot be written.
    bool recordingStart (const juce::File& file);
    void recordingStop() { recorder.stop(); }
    bool isRecording() const { return recorder.isRecording(); }
    const juce::File& getRecordingTarget() const { return recordingTarget; }
    int64_t getLostFrames() const { return recorder.getLostFrames(); }
    // Counts the recordings a new host rate ended (the panel then offers to save).
    int getRecordingsEndedByHost() const { return endedByHost.load (std::memory_order_acquire); }

    // The worker's work once on the calling thread (not the audio thread):
    // an offline render that runs faster than real time tops the ring up
    // before each block. True when there was something to do.
    bool serviceOnThisThread() { return player.service() | recorder.service(); }

    std::size_t ringBytes() const { return player.ringBytes() + recorder.ringBytes(); }

private:
    class Worker : public juce::Thread
    {
    public:
        explicit Worker (ModuleFxZennetModel& m) : juce::Thread ("audio file playback"), owner (m) {}
        void run() override;

    private:
        ModuleFxZennetModel& owner;
    };

    void loadPath (const juce::String& path);

    ZennetPlayer player;
    ZennetRecorder recorder;
    SmoothVolumeFx volume;
    juce::String audioFilePath;
    juce::File recordedFile, recordingTarget;
    std::vector<float> fileLeft, fileRight;
    std::atomic<int> endedByHost { 0 };
    float preparedRate = 0.0f;
    Worker worker { *this };
};
