#include "modules/amps/brisane/BrisaneIChannels.h"
#include "modules/amps/brisane/BrisaneIIChannels.h"
#include "modules/amps/brisane/BrisaneIIIChannels.h"

#include "modules/frame/ChainWalk.h"

QORBIT_CHAIN_FORMS (OversampledChain<AZAmpCleanV2>)
QORBIT_CHAIN_FORMS (OversampledChain<AZAmpLeadV2>)
QORBIT_CHAIN_FORMS (OversampledChain<AZAmpLeadBoostV2>)
QORBIT_CHAIN_FORMS (OversampledChain<KRKAmpCleanV2>)
QORBIT_CHAIN_FORMS (OversampledChain<KRKAmpLeadV2>)
QORBIT_CHAIN_FORMS (OversampledChain<KRKAmpLeadBoostV2>)
QORBIT_CHAIN_FORMS (OversampledChain<CRVAmpCleanV2>)
QORBIT_CHAIN_FORMS (OversampledChain<CRVAmpLeadV2>)
QORBIT_CHAIN_FORMS (OversampledChain<CRVAmpLeadBoostV2>)

QORBIT_BRISANE_I_CHAIN_OBJECTS (QORBIT_CHAIN_OBJECT)
QORBIT_BRISANE_II_CHAIN_OBJECTS (QORBIT_CHAIN_OBJECT)
QORBIT_BRISANE_III_CHAIN_OBJECTS (QORBIT_CHAIN_OBJECT)
