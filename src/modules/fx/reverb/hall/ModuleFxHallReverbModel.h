#pragma once

#include "modules/frame/FrameModel.h"
#include "modules/fx/reverb/hall/ConcertHallReverb.h"

using ModuleFxHallReverbModel = FrameKind<ConcertHallReverb, ReverbParameters::stateEntries, "Hall Reverb",
                                          "Big and wide concert space.", "Reverb">;
