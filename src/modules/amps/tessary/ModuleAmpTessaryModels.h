#pragma once

#include "modules/frame/FrameModel.h"
#include "modules/amps/tessary/TessaryCores.h"

namespace TessaryParameters
{
// The stored order: Master before Bias and Sag.
const std::vector<FrameModelState::Entry>& stateEntries();
} // namespace TessaryParameters

// The three Tessary module kinds.
using ModuleAmpTessaryAModel
    = FrameKind<TessaryA, TessaryParameters::stateEntries, "Tessary Amp A", "Big, crunchy, and chimey.">;
using ModuleAmpTessaryBModel
    = FrameKind<TessaryB, TessaryParameters::stateEntries, "Tessary Amp B", "Bold, fat, but still clear.">;
using ModuleAmpTessaryCModel
    = FrameKind<TessaryC, TessaryParameters::stateEntries, "Tessary Amp C", "Heavy and dirty with long sustain.">;
