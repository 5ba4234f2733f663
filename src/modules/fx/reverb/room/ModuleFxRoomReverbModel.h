#pragma once

#include "modules/frame/FrameModel.h"
#include "modules/fx/reverb/room/RoomReverb.h"

using ModuleFxRoomReverbModel = FrameKind<RoomReverb, ReverbParameters::stateEntries, "Room Reverb",
                                          "Tight and fat roomy sound.", "Reverb">;
