#pragma once

#include "modules/fx/reverb/ReverbCore.h"
#include "modules/fx/reverb/room/RoomTank.h"

// The Room reverb's DSP class: the effect frame on the reverb core around the
// Room's tank.
using RoomReverb = FxFrame<ReverbCore<RoomTank>>;

extern template class FxFrame<ReverbCore<RoomTank>>;
