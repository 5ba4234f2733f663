#pragma once

#include "plugin/floor/ModuleCatalogue.h"

#include "plugin/floor/FloorModel.h"
#include "plugin/floor/ModuleModel.h"
#include "plugin/floor/TextParameterModel.h"
#include "dsp/core/BypassFade.h"
#include "dsp/filters/LinkwitzRiley4th.h"
#include "dsp/dynamics/SmoothVolumeFx.h"

#include <array>
#include <atomic>
#include <memory>
#include <vector>

// The module that holds two lines of modules (each a ContainerFloorModel) and
// runs them in series, in parallel with a mix, or split by frequency.
//
// Threads: parameters are set on the message or automation thread and stored
// as atomics; the switch fade, the mix ramp and the buffers belong to the
// audio thread, which takes switch changes up at the start of a block.
// Suspension is an atomic flag the audio thread reads without a lock.
class ModuleContainerModel : public ModuleModel, public TextParameterModel
{
public:
    static constexpr ModuleIdentity kindIdentity { "Container", "Create serial, parallel or crossover configurations.", "Container", "1.0.0" };

    enum Parameter
    {
        onBypassParameter,
        typeParameter,
        inputVolumeParameter,
        crossoverFrequencyParameter,
        outputVolumeParameter,
        parallelMixParameter,
        showSideBarParameter,
        numParameters
    };

    enum Type
    {
        series = 0,
        parallel = 1,
        split = 2
    };

    static constexpr const char* defaultPresetName = "Init.tqorbcntr";
    // Container preset files larger than this are not read.
    static constexpr std::size_t maxPresetFileBytes = std::size_t (16) << 20;

    ModuleContainerModel();
    ~ModuleContainerModel() override;

    bool isContainer() const override { return true; }

    // Line 0 or 1; null otherwise.
    FloorModel* getFloor (int line) const override;
    int getFloorNum() const { return (int) lines.size(); }

    void setSampleRate (float fs) override;
    void resetBuffer() override;
    void resetCoeffs() override;
    void calc() override;

    void setParameter (int index, float value) override;
    void calcParameter (int index) override;
    float getDefaultParameter (int index) override;
    const char* getParameterName (int index) override;
    void setExpectedSampleFrame (int n, bool reallocate) override;
    void changeBufferSize (int n, bool reallocate) override;
    void setBpm (float newBpm) override;
    void forceCalcParams() override;

    std::unique_ptr<juce::XmlElement> getModuleStateElement() override;
    void readPresetElement (const juce::XmlElement* first, juce::ActionListener* listener, bool calc) override;

    void processBlock (float* left, float* right, int n) override;
    void process (float*, int) override {}
    void process (float* left, float* right, int n) override;

    void setOnBypass (bool on);
    bool getOnBypass() const { return onBypass.load(); }
    // Sends "ModuleViewController arrangeModelInputsOutputs" when the type
    // changes; off the message thread it raises a request instead.
    void setType (int t);
    // Message thread: true once after a type change made on another thread.
    bool takeArrangeRequest();
    int getType() const { return type.load(); }
    void setInputVolume (float gain) { inputVolume.setValue (gain); }
    float getInputVolume() const { return inputVolume.getValue(); }
    void setCrossoverFreq (float normalised);
    float getCrossoverFreq() const { return highPass.getFreq(); }
    void setOutputVolume (float gain) { outputVolume.setValue (gain); }
    float getOutputVolume() const { return outputVolume.getValue(); }
    void setParallelMix (float mix) { parallelMix = mix; }
    float getParallelMix() const { return parallelMix.load(); }
    void setShowSideBar (bool show) { showSideBar = show; }
    bool getShowSideBar() const { return showSideBar.load(); }

    // Starts a fade when the switch changed (taken up by the next block).
    void calcBypass();
    void forceCalcParamsWithoutChildModules();

    void setTextParameter (int index, juce::String value) override;
    void calcTextParameter (int) override { calc(); }
    juce::String getTextParameter (int index) override;
    const char* getTextParameterName (int index) override;
    juce::String getDefaultTextParameter (int index) override;

    void suspendProcessing (bool shouldBeSuspended);
    bool isSuspended() const { return suspended.load (std::memory_order_acquire); }
    // Every parameter to its default and the preset name to the initial one;
    // the lines are not touched.
    void resetMainPreset();

    // True when root is a container's "FILTER" element (a container preset).
    static bool isContainerPreset (const juce::XmlElement* root);
    // Whether the lines a container's "FILTER" element would build stay
    // within FloorModel::maxModules each.
    static bool linesFitLimit (const juce::XmlElement& filter);
    // Reads a container preset file; null when it is missing, not a regular
    // file, too large, not well-formed, not a container preset or over the
    // module limit.
    static std::unique_ptr<juce::XmlElement> readPresetFile (const juce::File& file);
    // Replaces both lines and the settings with the preset's, the container
    // silent meanwhile. A root that is not a container preset, or one over
    // the module limit, changes nothing and gives false.
    bool loadPreset (const juce::XmlElement* root, juce::ActionListener* listener, const juce::String& name);

    // Fade length in samples for a switch at the current rate; ramp length of the mix.
    int getFadeLength() const { return fadeLength; }
    int getMixRampLength() const { return mixRampLength; }

private:
    void applySwitchRequests();
    void setSteadySwitch (bool on);
    void processSlice (float* left, float* right, int n);
    void advanceMix (float& mix);
    void calcMix();

    std::array<std::unique_ptr<ContainerFloorModel>, 2> lines;
    juce::CriticalSection suspendLock;
    std::atomic<bool> suspended { false };
    juce::String presetName { defaultPresetName };

    std::atomic<bool> onBypass { true };
    std::atomic<int> type { series };
    std::atomic<float> parallelMix { 0.5f };
    std::atomic<bool> showSideBar { false };

    SmoothVolumeFx inputVolume, outputVolume;
    LinkwitzRiley4th highPass, lowPass;

    // Hand-over of switch changes to the audio thread.
    std::atomic<bool> steadyRequested { false };
    std::atomic<bool> steadyTarget { true };
    std::atomic<bool> fadeRequested { false };
    std::atomic<bool> arrangeRequested { false };

    // Audio thread.
    bool previousOnBypass = true;
    BypassFade fade;
    int fadeLength = 198;
    float currentMix = 0.0f, previousMix = -1.0f, mixStep = 0.0f;
    int mixCounter = 0;
    bool firstMix = true;
    int mixRampLength = 2048;

    std::vector<float> lineLeft, lineRight, dryLeft, dryRight;
};
