#include "modules/amps/saffrane/SaffraneABChannels.h"
#include "modules/amps/saffrane/SaffraneCChannels.h"

#include "modules/frame/ChainWalk.h"

QORBIT_CHAIN_FORMS (OversampledChain<JCAmpCleanV2>)
QORBIT_CHAIN_FORMS (OversampledChain<JCAmpLeadV2>)
QORBIT_CHAIN_FORMS (OversampledChain<MVAmpCleanV2>)
QORBIT_CHAIN_FORMS (OversampledChain<MVAmpLeadV2>)
QORBIT_CHAIN_FORMS (OversampledChain<BKVGAmpCleanV2>)
QORBIT_CHAIN_FORMS (OversampledChain<BKVGAmpLeadV2>)

QORBIT_SAFFRANE_AB_CHAIN_OBJECTS (QORBIT_CHAIN_OBJECT)
QORBIT_SAFFRANE_C_CHAIN_OBJECTS (QORBIT_CHAIN_OBJECT)
