/*
 * Gives the table clipper and its oversampled chain their compiled home.
 */
#include "modules/pedals/distortion/TableClipper.h"

#include "modules/frame/ChainWalk.h"

QORBIT_CHAIN_FORMS (OversampledChain<TableClipper>)

QORBIT_CHAIN_OBJECT (TableClipper)
