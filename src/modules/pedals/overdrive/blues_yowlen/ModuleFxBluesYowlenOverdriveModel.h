#pragma once

#include "modules/frame/FrameModel.h"
#include "modules/pedals/overdrive/blues_yowlen/BluesYowlenOverdrive.h"

using ModuleFxBluesYowlenOverdriveModel
    = FrameKind<BluesYowlenOverdrive, WarmUpPedalParameters::stateEntries, "Blues Yowlen Overdrive",
                "The historic overdrive of a vintage British blues combo amp.", "Overdrive", "1.0.0">;
