#pragma once

#include "modules/amps/draklow/DraklowCores.h"
#include "modules/frame/FrameModel.h"

namespace DraklowParameters
{
// Every parameter in index order.
const std::vector<FrameModelState::Entry>& stateEntries();
} // namespace DraklowParameters

// The three Draklow module kinds.
using ModuleAmpDraklowValveModel = FrameKind<DraklowBassAmpValve, DraklowParameters::stateEntries, "Draklow Bass Amp Valve",
                                             "Tube flavored. Warm, mellow, slightly compressed.">;
using ModuleAmpDraklowFetModel = FrameKind<DraklowBassAmpFet, DraklowParameters::stateEntries, "Draklow Bass Amp Fet",
                                           "Solid-state powered. Thick, punchy, dynamic.">;
using ModuleAmpDraklowDriveModel = FrameKind<DraklowBassAmpDrive, DraklowParameters::stateEntries, "Draklow Bass Amp Drive",
                                             "Overdriven, from mild drive to gritty fuzz.">;
