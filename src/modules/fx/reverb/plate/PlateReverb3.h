#pragma once

#include "modules/fx/reverb/ReverbCore.h"
#include "modules/fx/reverb/plate/PlateTank.h"

// The Plate reverb's DSP class: the effect frame on the reverb core around
// the Plate's tank.
using PlateReverb3 = FxFrame<ReverbCore<PlateTank>>;

extern template class FxFrame<ReverbCore<PlateTank>>;
