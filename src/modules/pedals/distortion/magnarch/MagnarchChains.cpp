#include "modules/pedals/distortion/magnarch/MagnarchChains.h"

#include "modules/frame/ChainWalk.h"

QORBIT_CHAIN_OBJECT (MDMAllStages)
QORBIT_CHAIN_FORMS (OversampledChain<MDMAllStages>)
QORBIT_CHAIN_OBJECT (MGMAllStages)
QORBIT_CHAIN_FORMS (OversampledChain<MGMAllStages>)
QORBIT_CHAIN_OBJECT (MSMAllStages)
QORBIT_CHAIN_FORMS (OversampledChain<MSMAllStages>)
