#pragma once

#include "modules/frame/FrameModel.h"
#include "modules/pedals/fuzz/sustainer/SustainerFuzz.h"

using ModuleFxSustainerFuzzModel = FrameKind<SustainerFuzz2, PedalParameters::stateEntries, "Sustainer Fuzz",
                                             "Modern recreation of the sound from the 60's.", "Fuzz", "1.0.0">;
