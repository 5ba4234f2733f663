#pragma once

#include "modules/frame/FrameModel.h"
#include "modules/fx/delay/repetra/RepetraAnalogDelay.h"

using ModuleFxRepetraAnalogDelayModel
    = FrameKind<RepetraAnalogDelay, stateEntriesOf<RepetraParameters::table>, "Repetra Delay",
                "3-in-1 classic bucket brigade delay units.", "Delay">;
