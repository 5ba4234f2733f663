#pragma once

#include "modules/frame/FrameModel.h"
#include "modules/pedals/overdrive/blues/BluesOverdrive.h"

using ModuleFxBluesOverdriveModel = FrameKind<BluesOverdrive2, PedalParameters::stateEntries, "Blues Overdrive",
                                              "Imitates overdriven British amps.", "Overdrive", "1.0.0">;
