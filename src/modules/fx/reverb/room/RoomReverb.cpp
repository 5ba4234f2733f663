/*
 * Holds the one instantiation that the header's extern template refers to.
 */
#include "modules/fx/reverb/room/RoomReverb.h"

template class FxFrame<ReverbCore<RoomTank>>;
