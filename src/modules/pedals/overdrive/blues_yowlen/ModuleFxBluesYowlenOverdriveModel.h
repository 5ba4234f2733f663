#pragma once

#include "modules/frame/FrameModel.h"
#include "modules/pedals/overdrive/blues_yowlen/MBBOverdrive.h"

using ModuleFxBluesYowlenOverdriveModel
    = FrameKind<MBBOverdrive, WarmUpPedalParameters::stateEntries, "Blues Yowlen Overdrive",
                "The historic overdrive of a vintage British blues combo amp.", "Overdrive", "1.0.0">;
