#pragma once

#include "modules/frame/FrameModel.h"
#include "modules/pedals/distortion/heavy/HeavyDistortion.h"

using ModuleFxHeavyDistortionModel = FrameKind<HeavyDistortion2, PedalParameters::stateEntries, "Heavy Distortion",
                                               "Penetrates from mild to heavy. ", "Distortion", "1.0.0">;
