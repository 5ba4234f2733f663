#pragma once

#include "modules/amps/frame/AmpModel.h"
#include "modules/amps/volmund/VolmundCores.h"

namespace VolmundParameters
{
// Every parameter in index order.
const std::vector<AmpModelState::Entry>& stateEntries();
} // namespace VolmundParameters

// The three Volmund module kinds.
class ModuleAmpVolmundAModel : public AmpModel<MBMVC1Amp>
{
public:
    explicit ModuleAmpVolmundAModel (const juce::File& curveFolder = CurveTableFiles::defaultFolder())
        : AmpModel ("Volmund Amp A", "Focuses on clean tones with voicings like Clean, Fat, and Tweed.",
                    VolmundParameters::stateEntries(), curveFolder)
    {
    }
};

class ModuleAmpVolmundBModel : public AmpModel<MBMVC2Amp>
{
public:
    explicit ModuleAmpVolmundBModel (const juce::File& curveFolder = CurveTableFiles::defaultFolder())
        : AmpModel ("Volmund Amp B", "Delivers aggressive sound with Edge, Crunch, and classic Overdrive tone.",
                    VolmundParameters::stateEntries(), curveFolder)
    {
    }
};

class ModuleAmpVolmundCModel : public AmpModel<MBMVC3Amp>
{
public:
    explicit ModuleAmpVolmundCModel (const juce::File& curveFolder = CurveTableFiles::defaultFolder())
        : AmpModel ("Volmund Amp C", "Offers heavy high-gain sounds and powerful extreme mode.",
                    VolmundParameters::stateEntries(), curveFolder)
    {
    }
};
