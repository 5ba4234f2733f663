#pragma once

#include "modules/frame/FrameModel.h"
#include "modules/amps/volmund/VolmundCores.h"

namespace VolmundParameters
{
// Every parameter in index order.
const std::vector<FrameModelState::Entry>& stateEntries();
} // namespace VolmundParameters

// The three Volmund module kinds.
class ModuleAmpVolmundAModel : public FrameModel<MBMVC1Amp>
{
public:
    explicit ModuleAmpVolmundAModel (const juce::File& curveFolder = CurveTableFiles::defaultFolder())
        : FrameModel ({ "Volmund Amp A", "Focuses on clean tones with voicings like Clean, Fat, and Tweed.", "Amp" },
                    VolmundParameters::stateEntries(), curveFolder)
    {
    }
};

class ModuleAmpVolmundBModel : public FrameModel<MBMVC2Amp>
{
public:
    explicit ModuleAmpVolmundBModel (const juce::File& curveFolder = CurveTableFiles::defaultFolder())
        : FrameModel ({ "Volmund Amp B", "Delivers aggressive sound with Edge, Crunch, and classic Overdrive tone.", "Amp" },
                    VolmundParameters::stateEntries(), curveFolder)
    {
    }
};

class ModuleAmpVolmundCModel : public FrameModel<MBMVC3Amp>
{
public:
    explicit ModuleAmpVolmundCModel (const juce::File& curveFolder = CurveTableFiles::defaultFolder())
        : FrameModel ({ "Volmund Amp C", "Offers heavy high-gain sounds and powerful extreme mode.", "Amp" },
                    VolmundParameters::stateEntries(), curveFolder)
    {
    }
};
