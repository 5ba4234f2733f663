#pragma once

#include "modules/fx/reverb/ReverbCore.h"
#include "modules/fx/reverb/hall/HallTank.h"

// The Hall reverb's DSP class: the effect frame on the reverb core around the
// Hall's tank.
using ConcertHallReverb = FxFrame<ReverbCore<HallTank>>;

extern template class FxFrame<ReverbCore<HallTank>>;
