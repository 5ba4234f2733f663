#pragma once

#include "modules/frame/FrameModel.h"
#include "modules/pedals/fuzz/trans/TransFuzz.h"

using ModuleFxTransFuzzModel = FrameKind<TransFuzz2, PedalParameters::stateEntries, "Trans Fuzz",
                                         "Blistering rhythm and singing leads.", "Fuzz", "1.0.0">;
