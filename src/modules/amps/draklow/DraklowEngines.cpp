/*
 * Instantiates the chain code of the three engines, matching the extern declarations in their
 * header.
 */
#include "modules/amps/draklow/DraklowEngines.h"

#include "modules/frame/ChainWalk.h"

QORBIT_CHAIN_FORMS (OversampledChain<DraklowAmp1V2>)
QORBIT_CHAIN_FORMS (OversampledChain<DraklowAmp2V2>)
QORBIT_CHAIN_FORMS (OversampledChain<DraklowAmp3V2>)

QORBIT_DRAKLOW_CHAIN_OBJECTS (QORBIT_CHAIN_OBJECT)
