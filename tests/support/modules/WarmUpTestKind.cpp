/*
 * Instantiates the GainStages chain here, the counterpart of the header's extern macro.
 */
#include "support/modules/WarmUpTestKind.h"

#include "modules/frame/ChainWalk.h"

QORBIT_CHAIN_OBJECT (warm_up_test::GainStages)
QORBIT_CHAIN_FORMS (OversampledChain<warm_up_test::GainStages>)
