/*
 * Gives tests a module whose parameter traffic can be inspected. Setting a parameter only stores
 * its value; calculating one only logs its index, so a test can tell the two apart. Writing and
 * reading state are handed to ModuleElements.
 */
#pragma once

#include "plugin/floor/ModuleElements.h"
#include "plugin/floor/ModuleModel.h"

#include <vector>

// A module kind with a switch, two knobs and two parameters sharing a name,
// stored as the standard "MODULESTATE"; it records what it recomputes.
class StandardStateModule : public ModuleModel
{
public:
    StandardStateModule()
    {
        name = "Test Module";
        description.category = "Other";
        // The count matches the length of the default and name tables and their bounds checks;
        // change them together.
        allocateParameters (5);
        applyDefaultParameters();
    }

    void setParameter (int index, float value) override { storeParameter (index, value); }
    void calcParameter (int index) override { calculated.push_back (index); }
    float getDefaultParameter (int index) override
    {
        static const float defaults[] = { 1.0f, 0.25f, 0.5f, 0.0f, 0.0f };
        return index >= 0 && index < 5 ? defaults[index] : 0.0f;
    }
    const char* getParameterName (int index) override
    {
        // Indices 3 and 4 share "Twin", so a name alone cannot tell them apart.
        static const char* names[] = { "OnBypass", "Gain", "Tone", "Twin", "Twin" };
        return index >= 0 && index < 5 ? names[index] : "";
    }
    void setExpectedSampleFrame (int n, bool) override { expectedSampleFrame = n; }
    void changeBufferSize (int, bool) override {}
    void forceCalcParams() override {}

    // Index 0 is "OnBypass"; readPresetElement() passes the same list, and the two have to stay in
    // step.
    std::unique_ptr<juce::XmlElement> getModuleStateElement() override { return ModuleElements::standardState (*this, { 0 }); }
    void readPresetElement (const juce::XmlElement* first, juce::ActionListener*, bool calc) override
    {
        ModuleElements::readStandardState (*this, first, calc, { 0 });
    }

    // Doubles the signal so processing is visible.
    void process (float* block, int n) override
    {
        for (int i = 0; i < n; ++i)
            block[i] *= 2.0f;
    }
    void process (float* left, float* right, int n) override
    {
        process (left, n);
        process (right, n);
    }

    // One entry per calcParameter() call, in call order with repeats kept; nothing in this class
    // clears it.
    std::vector<int> calculated;
};
