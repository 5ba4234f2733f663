/*
 * Makes the three Saffrane amps into module kinds by giving FrameKind an amp, its texts and the
 * state entries.
 */
#pragma once

#include "modules/amps/saffrane/SaffraneAmps.h"
#include "modules/frame/FrameModel.h"

namespace SaffraneParameters
{
// Declared ahead of the aliases because FrameKind takes the function itself as a template
// argument; all three kinds share it.
const std::vector<FrameModelState::Entry>& stateEntries();
} // namespace SaffraneParameters

// The Saffrane module kinds.
using ModuleAmpSaffraneAModel = FrameKind<SaffraneA, SaffraneParameters::stateEntries, "Saffrane Amp A",
                                          "Tube amp, warm, thick overdrive, dynamic.", "Amp", "1.0.1">;
using ModuleAmpSaffraneBModel = FrameKind<SaffraneB, SaffraneParameters::stateEntries, "Saffrane Amp B",
                                          "Solid state, mellow, crunchy.", "Amp", "1.0.1">;
using ModuleAmpSaffraneCModel
    = FrameKind<SaffraneC, SaffraneParameters::stateEntries, "Saffrane Amp C", "Clean, Sparkling, tight.", "Amp", "1.0.1">;
