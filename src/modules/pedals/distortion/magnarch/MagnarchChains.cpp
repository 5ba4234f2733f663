/*
 * Holds the one instantiation of each channel's oversampled chain, matching the three extern
 * declarations that end the header.
 */
#include "modules/pedals/distortion/magnarch/MagnarchChains.h"

#include "modules/frame/ChainWalk.h"

QORBIT_CHAIN_OBJECT (MagnarchDriveAllStages)
QORBIT_CHAIN_FORMS (OversampledChain<MagnarchDriveAllStages>)
QORBIT_CHAIN_OBJECT (MagnarchGovernorAllStages)
QORBIT_CHAIN_FORMS (OversampledChain<MagnarchGovernorAllStages>)
QORBIT_CHAIN_OBJECT (MagnarchShredAllStages)
QORBIT_CHAIN_FORMS (OversampledChain<MagnarchShredAllStages>)
