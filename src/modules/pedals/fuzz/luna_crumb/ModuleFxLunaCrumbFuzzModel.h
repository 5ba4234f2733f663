#pragma once

#include "modules/frame/FrameModel.h"
#include "modules/pedals/fuzz/luna_crumb/LunaCrumbFuzz.h"

using ModuleFxLunaCrumbFuzzModel
    = FrameKind<LunaCrumbFuzz, WarmUpPedalParameters::stateEntries, "Luna Crumb Fuzz",
                "The classic fuzz/distortion/sustainer known for its funky, soft, and muffled sound", "Fuzz", "1.0.0">;
