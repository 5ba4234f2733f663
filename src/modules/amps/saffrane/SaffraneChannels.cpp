#include "modules/amps/saffrane/SaffraneCChannels.h"

#include "modules/frame/ChainWalk.h"

QORBIT_CHAIN_FORMS (OversampledChain<JCAmpCleanV2>)
QORBIT_CHAIN_FORMS (OversampledChain<JCAmpLeadV2>)
