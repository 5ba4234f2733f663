#pragma once

#include "modules/amps/saffrane/SaffraneAmps.h"
#include "modules/frame/FrameModel.h"

namespace SaffraneParameters
{
const std::vector<FrameModelState::Entry>& stateEntries();
} // namespace SaffraneParameters

// The Saffrane module kinds.
using ModuleAmpSaffraneCModel
    = FrameKind<SaffraneC, SaffraneParameters::stateEntries, "Saffrane Amp C", "Clean, Sparkling, tight.", "Amp", "1.0.1">;
