#pragma once

#include "modules/frame/FrameModel.h"
#include "modules/pedals/distortion/magnarch/MagnarchDistortion.h"

using ModuleFxMagnarchDistortionModel
    = FrameKind<MagnarchDistortion, stateEntriesOf<MagnarchParameters::table>, "Magnarch Distortion",
                "3-in-1 iconic British distortion with three channels.", "Distortion", "1.0.0">;
