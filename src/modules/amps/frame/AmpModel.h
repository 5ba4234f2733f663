#pragma once

#include "modules/amps/frame/AmpModelState.h"

#include <juce_core/juce_core.h>

// An amplifier module kind: a core with its identity and its "MODULESTATE"
// (the family's table of entries). Every amp module has as many outputs as
// inputs.
template <class Core>
class AmpModel : public Core
{
public:
    AmpModel (const char* displayName, const char* description, const std::vector<AmpModelState::Entry>& stateEntries,
              const juce::File& curveFolder)
        : Core (curveFolder), entries (stateEntries)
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
    ~AmpModel() override { this->stopService(); }

    void setInputsUsed (int n) override
    {
        ModuleModel::setInputsUsed (n);
        this->setOutputsUsed (n);
    }

    std::unique_ptr<juce::XmlElement> getModuleStateElement() override { return AmpModelState::write (*this, entries); }

    void readPresetElement (const juce::XmlElement* first, juce::ActionListener*, bool calc) override
    {
        AmpModelState::read (*this, entries, first, calc);
    }

private:
    const std::vector<AmpModelState::Entry>& entries;
};
