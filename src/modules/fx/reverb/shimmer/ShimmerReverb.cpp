/*
 * Holds the one instantiation that the header's extern template refers to.
 */
#include "modules/fx/reverb/shimmer/ShimmerReverb.h"

template class FxFrame<ReverbCore<ShimmerTank>>;
