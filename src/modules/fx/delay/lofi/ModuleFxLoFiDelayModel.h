#pragma once

#include "modules/frame/FrameModel.h"
#include "modules/fx/delay/lofi/LoFiDelay.h"

using ModuleFxLoFiDelayModel = FrameKind<LoFiDelay, DelayParameters::stateEntries, "Lo-Fi Delay",
                                         "Grainy and dirty, lower bitrate with reduced frequency range.", "Delay", "1.0.1">;
