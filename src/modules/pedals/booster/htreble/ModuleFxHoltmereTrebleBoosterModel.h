#pragma once

#include "modules/frame/FrameModel.h"
#include "modules/pedals/booster/htreble/HoltmereTrebleBooster.h"

using ModuleFxHoltmereTrebleBoosterModel
    = FrameKind<HoltmereTrebleBooster, HTrebleBoosterParameters::stateEntries, "H-Treble Booster",
                "Overdriven booster that focuses to increase the high frequency.", "Booster", "1.0.0">;
