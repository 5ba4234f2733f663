#pragma once

#include "modules/frame/FrameModel.h"
#include "modules/amps/gravorn/GravornCores.h"

namespace GravornParameters
{
// In index order.
const std::vector<FrameModelState::Entry>& stateEntries();
} // namespace GravornParameters

// The Gravorn module kinds.
using ModuleAmpGravornAModel = FrameKind<GravornA, GravornParameters::stateEntries, "Gravorn Amp A",
                                         "Low gain. Clean and pristine sound. Covers a wide frequency spectrum.">;
using ModuleAmpGravornBModel = FrameKind<GravornB, GravornParameters::stateEntries, "Gravorn Amp B",
                                         "Vintage tone. Raw, expressive, and crunchy. Very musical saturation.">;
using ModuleAmpGravornCModel = FrameKind<GravornC, GravornParameters::stateEntries, "Gravorn Amp C",
                                         "Aggressive high gain sound. Dark, thick, tight, and responsive.">;
