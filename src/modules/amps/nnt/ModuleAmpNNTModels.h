/*
 * Declares the three NNT amps as module kinds, each pairing its own core with a name and a
 * description.
 */
#pragma once

#include "modules/frame/FrameModel.h"
#include "modules/amps/nnt/NNTCores.h"

namespace NNTParameters
{
// One list serves all three kinds, so a change to the table changes the saved parameters of A, B
// and C together.
const std::vector<FrameModelState::Entry>& stateEntries();
} // namespace NNTParameters

// The NNT module kinds.
using ModuleAmpNNTAModel = FrameKind<NNTA, NNTParameters::stateEntries, "NNT Amp A",
                                     "Beautiful and rich clean channel. Tight Lead Channel with 80s flavor.">;
using ModuleAmpNNTBModel = FrameKind<NNTB, NNTParameters::stateEntries, "NNT Amp B",
                                     "Thick and full midrange with tight low end that delivers the famous brown sound.">;
using ModuleAmpNNTCModel = FrameKind<NNTC, NNTParameters::stateEntries, "NNT Amp C",
                                     "Deep and aggressive with monstrous gain that will please all metalheads.">;
