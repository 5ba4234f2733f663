#pragma once

#include "modules/frame/FrameModel.h"
#include "modules/pedals/preamp/bass_gnarvel/GnarvelPreamp.h"

using ModuleFxBassGnarvelPreampModel
    = FrameKind<GnarvelPreamp, stateEntriesOf<GnarvelPreampParameters::table>, "Bass Gnarvel Preamp",
                "Tube driven crunchy bass-booster.", "Preamp", "1.0.0">;
