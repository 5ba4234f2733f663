#pragma once

#include "modules/fx/reverb/ReverbCore.h"
#include "modules/fx/reverb/shimmer/ShimmerTank.h"

// The Shimmer reverb's DSP class: the effect frame on the reverb core around
// the Shimmer's tank.
using ShimmerReverb = FxFrame<ReverbCore<ShimmerTank>>;

extern template class FxFrame<ReverbCore<ShimmerTank>>;
