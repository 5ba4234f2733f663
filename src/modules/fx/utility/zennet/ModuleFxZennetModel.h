#pragma once

#include "plugin/floor/ModuleCatalogue.h"

#include "dsp/dynamics/SmoothVolumeFx.h"
#include "modules/fx/utility/zennet/ZennetRecording.h"
#include "modules/fx/utility/zennet/ZennetTransport.h"
#include "modules/fx/utility/zennet/ZennetWorker.h"
#include "plugin/floor/ModuleModel.h"
#include "plugin/floor/TextParameterModel.h"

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

    // The panel's (message thread): the player's transport and the takes.
    ZennetTransport& getTransport() { return transport; }
    const ZennetTransport& getTransport() const { return transport; }
    ZennetRecording& getRecording() { return recording; }
    const ZennetRecording& getRecording() const { return recording; }

    // The worker's work once on the calling thread (not the audio thread):
    // an offline render that runs faster than real time tops the ring up
    // before each block. True when there was something to do.
    bool serviceOnThisThread() { return worker.serviceOnThisThread(); }

    std::size_t ringBytes() const { return player.ringBytes() + recorder.ringBytes(); }

private:
    // First: the player and the recorder live in it (and may outlive the module).
    ZennetWorker worker;
    ZennetTransport transport { worker };
    // Before the worker goes, a running take is completed.
    ZennetRecording recording { worker };
    // The audio path's.
    ZennetPlayer& player = worker.player();
    ZennetRecorder& recorder = worker.recorder();
    SmoothVolumeFx volume;
    std::vector<float> fileLeft, fileRight;
};
