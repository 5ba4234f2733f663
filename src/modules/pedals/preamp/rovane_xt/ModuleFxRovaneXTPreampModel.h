#pragma once

#include "modules/frame/FrameModel.h"
#include "modules/pedals/preamp/rovane_xt/RovaneXTPreamp.h"

using ModuleFxRovaneXTPreampModel
    = FrameKind<RovaneXTPreamp, stateEntriesOf<RovaneXTParameters::table>, "Rovane XT Preamp",
                "Mid to high gain preamp with boost.", "Preamp", "1.0.0">;
