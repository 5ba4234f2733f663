#pragma once

#include "modules/frame/FrameModel.h"
#include "modules/pedals/distortion/metal/MetalDistortion.h"

using ModuleFxMetalDistortionModel = FrameKind<MetalDistortion2, PedalParameters::stateEntries, "Metal Distortion",
                                               "Dark and thick, the solid metal gear.", "Distortion", "1.0.0">;
