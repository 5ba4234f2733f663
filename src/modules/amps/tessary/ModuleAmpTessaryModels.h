#pragma once

#include "modules/amps/tessary/TessaryCores.h"

// The three Tessary module kinds: a core with its identity and its
// "MODULESTATE". Every amp module has as many outputs as inputs.
template <class Core>
class TessaryModel : public Core
{
public:
    TessaryModel (const char* displayName, const char* description, const juce::File& curveFolder)
        : Core (curveFolder)
    {
        this->name = displayName;
        this->descriptiveName = description;
        this->format = "Effect";
        this->category = "Amp";
        this->version = "1.0.0";
        this->availableInputs = 2;
        this->availableOutputs = 2;
    }

    // The timer stops before the curves it might reach go.
    ~TessaryModel() override { this->stopService(); }

    void setInputsUsed (int n) override
    {
        ModuleModel::setInputsUsed (n);
        this->setOutputsUsed (n);
    }

    std::unique_ptr<juce::XmlElement> getModuleStateElement() override;
    void readPresetElement (const juce::XmlElement* first, juce::ActionListener*, bool calc) override;
};

class ModuleAmpTessaryAModel : public TessaryModel<JTM45>
{
public:
    explicit ModuleAmpTessaryAModel (const juce::File& curveFolder = CurveTableFiles::defaultFolder())
        : TessaryModel ("Tessary Amp A", "Big, crunchy, and chimey.", curveFolder)
    {
    }
};

class ModuleAmpTessaryBModel : public TessaryModel<JCM800>
{
public:
    explicit ModuleAmpTessaryBModel (const juce::File& curveFolder = CurveTableFiles::defaultFolder())
        : TessaryModel ("Tessary Amp B", "Bold, fat, but still clear.", curveFolder)
    {
    }
};

class ModuleAmpTessaryCModel : public TessaryModel<JCM900>
{
public:
    explicit ModuleAmpTessaryCModel (const juce::File& curveFolder = CurveTableFiles::defaultFolder())
        : TessaryModel ("Tessary Amp C", "Heavy and dirty with long sustain.", curveFolder)
    {
    }
};
