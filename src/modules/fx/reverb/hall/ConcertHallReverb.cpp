/*
 * Instantiates the Hall's effect frame once, matching the header's extern template declaration.
 */
#include "modules/fx/reverb/hall/ConcertHallReverb.h"

template class FxFrame<ReverbCore<HallTank>>;
