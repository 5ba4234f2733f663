#pragma once

#include "modules/frame/FrameModel.h"
#include "modules/fx/delay/tape/TapeDelay.h"

using ModuleFxTapeDelayModel = FrameKind<TapeDelay, DelayParameters::stateEntries, "Tape Delay",
                                         "Simulated the warm and lush sound of vintage tape units.", "Delay", "1.0.1">;
