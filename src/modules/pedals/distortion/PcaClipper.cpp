/*
 * Holds just the two chain macros' expansions for the oversampled clipper.
 */
#include "modules/pedals/distortion/PcaClipper.h"

#include "modules/frame/ChainWalk.h"

QORBIT_CHAIN_FORMS (OversampledChain<PcaClipper>)

QORBIT_CHAIN_OBJECT (PcaClipper)
