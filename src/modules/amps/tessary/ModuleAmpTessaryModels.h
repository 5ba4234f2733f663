#pragma once

#include "modules/frame/FrameModel.h"
#include "modules/amps/tessary/TessaryCores.h"

namespace TessaryParameters
{
// The stored order: Master before Bias and Sag.
const std::vector<FrameModelState::Entry>& stateEntries();
} // namespace TessaryParameters

// The three Tessary module kinds.
class ModuleAmpTessaryAModel : public FrameModel<JTM45>
{
public:
    explicit ModuleAmpTessaryAModel (const juce::File& curveFolder = CurveTableFiles::defaultFolder())
        : FrameModel ({ "Tessary Amp A", "Big, crunchy, and chimey.", "Amp" }, TessaryParameters::stateEntries(), curveFolder)
    {
    }
};

class ModuleAmpTessaryBModel : public FrameModel<JCM800>
{
public:
    explicit ModuleAmpTessaryBModel (const juce::File& curveFolder = CurveTableFiles::defaultFolder())
        : FrameModel ({ "Tessary Amp B", "Bold, fat, but still clear.", "Amp" }, TessaryParameters::stateEntries(), curveFolder)
    {
    }
};

class ModuleAmpTessaryCModel : public FrameModel<JCM900>
{
public:
    explicit ModuleAmpTessaryCModel (const juce::File& curveFolder = CurveTableFiles::defaultFolder())
        : FrameModel ({ "Tessary Amp C", "Heavy and dirty with long sustain.", "Amp" }, TessaryParameters::stateEntries(), curveFolder)
    {
    }
};
