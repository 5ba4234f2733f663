#pragma once

#include "modules/frame/FrameModel.h"
#include "modules/pedals/distortion/bassclobrix/BassClobrixDistortion.h"

using ModuleFxBassClobrixDistortionModel
    = FrameKind<BassClobrixDistortion, stateEntriesOf<ToneStackPedalParameters::table>, "Bass Clobrix Distortion",
                "Chunky, meaty, and heavy bass-distortion.", "Distortion", "1.0.0">;
