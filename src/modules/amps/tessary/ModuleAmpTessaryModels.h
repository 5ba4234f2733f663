#pragma once

#include "modules/amps/frame/AmpModel.h"
#include "modules/amps/tessary/TessaryCores.h"

namespace TessaryParameters
{
// The stored order: Master before Bias and Sag.
const std::vector<AmpModelState::Entry>& stateEntries();
} // namespace TessaryParameters

// The three Tessary module kinds.
class ModuleAmpTessaryAModel : public AmpModel<JTM45>
{
public:
    explicit ModuleAmpTessaryAModel (const juce::File& curveFolder = CurveTableFiles::defaultFolder())
        : AmpModel ("Tessary Amp A", "Big, crunchy, and chimey.", TessaryParameters::stateEntries(), curveFolder)
    {
    }
};

class ModuleAmpTessaryBModel : public AmpModel<JCM800>
{
public:
    explicit ModuleAmpTessaryBModel (const juce::File& curveFolder = CurveTableFiles::defaultFolder())
        : AmpModel ("Tessary Amp B", "Bold, fat, but still clear.", TessaryParameters::stateEntries(), curveFolder)
    {
    }
};

class ModuleAmpTessaryCModel : public AmpModel<JCM900>
{
public:
    explicit ModuleAmpTessaryCModel (const juce::File& curveFolder = CurveTableFiles::defaultFolder())
        : AmpModel ("Tessary Amp C", "Heavy and dirty with long sustain.", TessaryParameters::stateEntries(), curveFolder)
    {
    }
};
