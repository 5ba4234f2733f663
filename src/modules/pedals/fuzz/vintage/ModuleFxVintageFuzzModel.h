#pragma once

#include "modules/frame/FrameModel.h"
#include "modules/pedals/fuzz/vintage/VintageFuzz.h"

using ModuleFxVintageFuzzModel = FrameKind<IFZ52, PedalParameters::stateEntries, "Vintage Fuzz",
                                           "The familiar fuzzy transistor sound.", "Fuzz", "1.0.0">;
