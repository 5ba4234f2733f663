#pragma once

#include "modules/frame/FrameModel.h"
#include "modules/pedals/preamp/rovane_td/RovaneTDPreamp.h"

using ModuleFxRovaneTDPreampModel
    = FrameKind<RovaneTDPreamp, stateEntriesOf<RovaneTDParameters::table>, "Rovane TD Preamp",
                "Thick and crunchy tube driven preamp.", "Preamp", "1.0.0">;
