/*
 * Instantiates the Plate's effect frame once, matching the header's extern template declaration.
 */
#include "modules/fx/reverb/plate/PlateReverb3.h"

template class FxFrame<ReverbCore<PlateTank>>;
