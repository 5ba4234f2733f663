#pragma once

#include "modules/frame/FrameModel.h"
#include "modules/fx/reverb/plate/PlateReverb3.h"

using ModuleFxPlateReverbModel = FrameKind<PlateReverb3, ReverbParameters::stateEntries, "Plate Reverb",
                                           "Simulated vibrating metal plate.", "Reverb">;
