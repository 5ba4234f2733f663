#pragma once

#include "modules/frame/FrameModel.h"
#include "modules/pedals/distortion/classic/ClassicDistortion.h"

using ModuleFxClassicDistortionModel = FrameKind<Distortion3Distortion2, PedalParameters::stateEntries,
                                                 "Classic Distortion", "Singin leads and rockin' hard.", "Distortion",
                                                 "1.0.0">;
