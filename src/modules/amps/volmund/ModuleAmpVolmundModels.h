#pragma once

#include "modules/frame/FrameModel.h"
#include "modules/amps/volmund/VolmundCores.h"

namespace VolmundParameters
{
// Every parameter in index order.
const std::vector<FrameModelState::Entry>& stateEntries();
} // namespace VolmundParameters

// The three Volmund module kinds.
using ModuleAmpVolmundAModel = FrameKind<VolmundA, VolmundParameters::stateEntries, "Volmund Amp A",
                                         "Focuses on clean tones with voicings like Clean, Fat, and Tweed.">;
using ModuleAmpVolmundBModel = FrameKind<VolmundB, VolmundParameters::stateEntries, "Volmund Amp B",
                                         "Delivers aggressive sound with Edge, Crunch, and classic Overdrive tone.">;
using ModuleAmpVolmundCModel = FrameKind<VolmundC, VolmundParameters::stateEntries, "Volmund Amp C",
                                         "Offers heavy high-gain sounds and powerful extreme mode.">;
