#pragma once

#include "modules/frame/FrameModel.h"
#include "modules/pedals/preamp/rovane_hb/RovaneHBPreamp.h"

using ModuleFxRovaneHBPreampModel
    = FrameKind<RovaneHBPreamp, stateEntriesOf<RovaneHBParameters::table>, "Rovane HB Preamp",
                "Dual channel hot preamp box.", "Preamp", "1.0.0">;
