#pragma once

#include "plugin/floor/ModuleCatalogue.h"

#include "plugin/floor/ContainerCrossover.h"
#include "plugin/floor/ContainerSwitch.h"
#include "plugin/floor/FloorModel.h"
#include "plugin/floor/ModuleModel.h"
#include "plugin/floor/ParallelMix.h"
#include "plugin/floor/TextParameterModel.h"
#include "dsp/core/DryDip.h"
#include "dsp/dynamics/SmoothVolumeFx.h"

#include <array>
#include <atomic>
#include <memory>
#include <vector>

// The module that holds two lines of modules (each a ContainerFloorModel) and
// runs them in series, in parallel with a mix, or split by frequency.
//
// Its parts: the on switch and its fade (ContainerSwitch), the crossover of
// the split (ContainerCrossover), the mix of the lines (ParallelMix), the
// input and output volumes; its preset files are ContainerPreset's.
//
// Threads: parameters are set on the message or automation thread and stored
// as atomics; the switch fade, the mix ramp and the buffers belong to the
// audio thread, which takes switch changes up at the start of a block and a
// new type at the bottom of a dip to the container's input (the first after
// a reset, or while the container is off, at once).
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

    // Sends "ModuleViewController arrangeModelInputsOutputs" when the type
    // changes; off the message thread it raises a request instead.
    void setType (int t);
    // Message thread: true once after a type change made on another thread.
    bool takeArrangeRequest();
    int getType() const { return type.load(); }
    // In Hz.
    float getCrossoverFreq() const { return crossover.getFrequency(); }
    // Line 2's share.
    float getParallelMix() const { return lineMix.getTarget(); }
    void setShowSideBar (bool show) { showSideBar = show; }
    bool getShowSideBar() const { return showSideBar.load(); }

    // Every parameter applied again and the switch put where it stands; the
    // lines are not touched.
    void forceCalcParamsWithoutChildModules();

    void setTextParameter (int index, juce::String value) override;
    void calcTextParameter (int) override { calc(); }
    juce::String getTextParameter (int index) override;
    const char* getTextParameterName (int index) override;
    juce::String getDefaultTextParameter (int index) override;

    // While set, the container outputs silence.
    void suspendProcessing (bool shouldBeSuspended);
    bool isSuspended() const { return suspended.load (std::memory_order_acquire); }

    // Fade length in samples for a switch at the current rate; ramp length of the mix.
    int getFadeLength() const { return onSwitch.getFadeLength(); }
    int getMixRampLength() const { return lineMix.getRampLength(); }

private:
    void processSlice (float* left, float* right, int n);
    // The lines joined by the type the audio thread plays; while a new type
    // is taken, the second line's input dips with the output (shares), so
    // that a line that remembers (an echo, a tail) never holds the switch of
    // its input as a step.
    void processLines (float* left, float* right, int n, const float* shares);
    // Audio thread: a block in which the lines are not heard.
    void passUnheardToLines();

    std::array<std::unique_ptr<ContainerFloorModel>, 2> lines;
    juce::CriticalSection suspendLock;
    std::atomic<bool> suspended { false };
    juce::String presetName { defaultPresetName };

    std::atomic<int> type { series };
    std::atomic<bool> showSideBar { false };
    std::atomic<bool> arrangeRequested { false };

    ContainerSwitch onSwitch;
    SmoothVolumeFx inputVolume, outputVolume;
    ContainerCrossover crossover;
    ParallelMix lineMix;

    std::vector<float> lineLeft, lineRight, dryLeft, dryRight;

    // Audio thread: the type played and the dip a new one is taken at.
    DryDip typeDip;
    int playingType = series;
    bool typeHeard = false;
};
