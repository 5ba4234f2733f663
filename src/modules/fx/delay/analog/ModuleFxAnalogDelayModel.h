#pragma once

#include "modules/frame/FrameModel.h"
#include "modules/fx/delay/analog/AnalogDelay.h"

using ModuleFxAnalogDelayModel = FrameKind<AnalogDelay, DelayParameters::stateEntries, "Analog Delay",
                                           "Dark and mushy, inspired by the bucket brigade delay pedals.", "Delay">;
