#pragma once

#include "modules/frame/FrameModel.h"
#include "modules/fx/delay/reverse/ReverseDelay.h"

using ModuleFxReverseDelayModel = FrameKind<ReverseDelay, DelayParameters::stateEntries, "Reverse Delay",
                                            "Repeats the signal backwards for ethereal and ambient effect.", "Delay">;
