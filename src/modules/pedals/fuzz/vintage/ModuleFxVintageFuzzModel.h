#pragma once

#include "modules/frame/FrameModel.h"
#include "modules/pedals/fuzz/vintage/VintageFuzz.h"

using ModuleFxVintageFuzzModel = FrameKind<VintageFuzz2, PedalParameters::stateEntries, "Vintage Fuzz",
                                           "The familiar fuzzy transistor sound.", "Fuzz", "1.0.0">;
