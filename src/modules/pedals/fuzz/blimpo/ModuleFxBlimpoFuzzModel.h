#pragma once

#include "modules/frame/FrameModel.h"
#include "modules/pedals/fuzz/blimpo/BlimpoFuzz.h"

using ModuleFxBlimpoFuzzModel = FrameKind<BlimpoFuzz2, PedalParameters::stateEntries, "Blimpo Fuzz",
                                          "The vintage british rock sound.", "Fuzz", "1.0.0">;
