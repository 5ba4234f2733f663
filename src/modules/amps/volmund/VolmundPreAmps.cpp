/*
 * Compiles the sample-processing chains that the three preamps describe in their steps().
 */
#include "modules/amps/volmund/VolmundPreAmps.h"

#include "modules/frame/ChainWalk.h"

QORBIT_CHAIN_FORMS (OversampledChain<VolmundAPreamp>)
QORBIT_CHAIN_FORMS (OversampledChain<VolmundBPreamp>)
QORBIT_CHAIN_FORMS (OversampledChain<VolmundCPreamp>)

QORBIT_VOLMUND_PREAMP_CHAIN_OBJECTS (QORBIT_CHAIN_OBJECT)
