#pragma once

#include "modules/fx/reverb/ReverbCore.h"
#include "modules/fx/reverb/spring/SpringTank.h"

// The Spring reverb's DSP class: the effect frame on the reverb core around
// the spring tank.
using SpringReverb = FxFrame<ReverbCore<SpringTank>>;

extern template class FxFrame<ReverbCore<SpringTank>>;
