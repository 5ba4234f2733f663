#pragma once

#include "plugin/floor/ModuleModel.h"

// Stands in for a module kind this build does not have: keeps the name it was
// created for and the element it was read from, outputs silence, and writes
// the element back exactly as it came.
class ModuleFxNotAvailableModel : public ModuleModel
{
public:
    explicit ModuleFxNotAvailableModel (juce::String keptName);

    const juce::String& getNotAvailableModuleName() const { return keptName; }

    void setFilterState (const juce::XmlElement* filter, juce::ActionListener* listener) override;
    std::unique_ptr<juce::XmlElement> getFilterState() override;

    void process (float* block, int n) override;
    void process (float* left, float* right, int n) override;
    void readPresetElement (const juce::XmlElement*, juce::ActionListener*, bool) override {}
    void setInputsUsed (int n) override;

    void setParameter (int, float) override {}
    void calcParameter (int) override {}
    float getDefaultParameter (int) override { return 0.0f; }
    const char* getParameterName (int) override { return ""; }
    void setExpectedSampleFrame (int n, bool) override { expectedSampleFrame = n; }
    void changeBufferSize (int, bool) override {}
    void forceCalcParams() override {}

private:
    juce::String keptName;
    std::unique_ptr<juce::XmlElement> keptElement;
};
