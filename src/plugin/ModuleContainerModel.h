#pragma once

#include "FloorModel.h"
#include "ModuleModel.h"
#include "TextParameterModel.h"

#include <array>
#include <memory>

// The module that holds two lines of modules (each a ContainerFloorModel).
// Lines, identity, parameters and state; the lines run in series.
class ModuleContainerModel : public ModuleModel, public TextParameterModel
{
public:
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

    ModuleContainerModel();
    ~ModuleContainerModel() override;

    bool isContainer() const override { return true; }

    // Line 0 or 1; null otherwise.
    FloorModel* getFloor (int line) const override;
    int getFloorNum() const { return (int) lines.size(); }

    // 0 series, 1 parallel, 2 split by frequency.
    int getType() const { return type.load (std::memory_order_relaxed); }

    void setSampleRate (float fs) override;
    void setParameter (int index, float value) override;
    void calcParameter (int index) override;
    float getDefaultParameter (int index) override;
    const char* getParameterName (int index) override;
    void setExpectedSampleFrame (int n, bool reallocate) override;
    void changeBufferSize (int, bool) override {}
    void setBpm (float newBpm) override;
    void forceCalcParams() override;

    std::unique_ptr<juce::XmlElement> getModuleStateElement() override;
    void readPresetElement (const juce::XmlElement* first, juce::ActionListener* listener, bool calc) override;

    void processBlock (float* left, float* right, int n) override;

    void setTextParameter (int index, juce::String value) override;
    void calcTextParameter (int) override { calc(); }
    juce::String getTextParameter (int index) override;
    const char* getTextParameterName (int index) override;
    juce::String getDefaultTextParameter (int index) override;

private:
    std::array<std::unique_ptr<ContainerFloorModel>, 2> lines;
    std::atomic<int> type { 0 };
    juce::String presetName { "Init.tqorbcntr" };
};
