#pragma once

#include "modules/frame/FrameModel.h"
#include "modules/pedals/overdrive/blues_delvane/BluesDelvaneOverdrive.h"

using ModuleFxBluesDelvaneOverdriveModel
    = FrameKind<BluesDelvaneOverdrive, WarmUpPedalParameters::stateEntries, "Blues Delvane Overdrive",
                "The iconic overdrive of a transparent blues pedal.", "Overdrive", "1.0.0">;
