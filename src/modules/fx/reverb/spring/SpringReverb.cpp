/*
 * Holds the one instantiation that the header's extern template refers to.
 */
#include "modules/fx/reverb/spring/SpringReverb.h"

template class FxFrame<ReverbCore<SpringTank>>;
