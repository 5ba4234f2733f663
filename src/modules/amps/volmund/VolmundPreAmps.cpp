#include "modules/amps/volmund/VolmundPreAmps.h"

#include "modules/frame/ChainWalk.h"

QORBIT_CHAIN_FORMS (OversampledChain<MBMVC1Preamp>)
QORBIT_CHAIN_FORMS (OversampledChain<MBMVC2Preamp>)
QORBIT_CHAIN_FORMS (OversampledChain<MBMVC3Preamp>)

QORBIT_VOLMUND_PREAMP_CHAIN_OBJECTS (QORBIT_CHAIN_OBJECT)
