#pragma once

#include "plugin/floor/ModuleCatalogue.h"

#include "plugin/floor/ModuleModel.h"

// Stands in for a module kind this build does not have: keeps the name it was
// created for and the "FILTER" element it was read from, outputs silence, and
// writes the element back exactly as it came.
class ModuleFxNotAvailableModel : public ModuleModel
{
public:
    static constexpr ModuleIdentity kindIdentity { "Not Available", "--", "Not Available", "1.0.0" };

    // The largest element kept, as XML text: no module's state comes near it.
    static constexpr int maxKeptBytes = 64 * 1024;

    explicit ModuleFxNotAvailableModel (juce::String keptName);

    // Whether an element can be kept: a "FILTER" of at most maxKeptBytes.
    static bool canKeep (const juce::XmlElement& element);
    // False when the floor holds a module of an unknown kind whose element
    // cannot be kept: such a document is refused whole.
    static bool keepsEveryUnknownModule (const juce::XmlElement& floor);

    const juce::String& getNotAvailableModuleName() const { return keptName; }

    // An element that cannot be kept changes nothing.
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
