#pragma once

#include "modules/frame/FrameModel.h"
#include "modules/pedals/preamp/bass_thudrin/ThudrinPreamp.h"

using ModuleFxBassThudrinPreampModel
    = FrameKind<ThudrinPreamp, stateEntriesOf<PresenceStackPedalParameters::table>, "Bass Thudrin Preamp",
                "Extended range tonal shaping bass-preamp.", "Preamp", "1.0.0">;
