/*
 * Binds each of the three Brisane amplifiers to a module kind by alias, giving it the amplifier
 * type, a state entry function and its texts.
 */
#pragma once

#include "modules/amps/brisane/BrisaneAmps.h"
#include "modules/frame/FrameModel.h"

namespace BrisaneParameters
{
// The three kinds pass this same function, so a change to the parameter table reaches the saved
// state of each.
const std::vector<FrameModelState::Entry>& stateEntries();
} // namespace BrisaneParameters

// The three Brisane module kinds.
using ModuleAmpBrisaneIModel = FrameKind<BrisaneI, BrisaneParameters::stateEntries, "Brisane Amp I",
                                         "Sharp and bitting, FMV type tonestack model.", "Amp", "1.0.1">;
using ModuleAmpBrisaneIIModel = FrameKind<BrisaneII, BrisaneParameters::stateEntries, "Brisane Amp II",
                                          "Full mid tone, baxandall type tonestack model.", "Amp", "1.0.1">;
using ModuleAmpBrisaneIIIModel = FrameKind<BrisaneIII, BrisaneParameters::stateEntries, "Brisane Amp III",
                                           "Big tonal and heavy character.", "Amp", "1.0.1">;
