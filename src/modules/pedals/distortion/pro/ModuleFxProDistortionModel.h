#pragma once

#include "modules/frame/FrameModel.h"
#include "modules/pedals/distortion/pro/ProDistortion.h"

using ModuleFxProDistortionModel = FrameKind<ProDistortion2, PedalParameters::stateEntries, "Pro Distortion",
                                             "Fat and sharp edge for your tone.", "Distortion", "1.0.0">;
