/*
 * Expands the chain macros for the clean and lead channels of A, B and C, so that their chain
 * objects are compiled in this one place.
 */
#include "modules/amps/saffrane/SaffraneABChannels.h"
#include "modules/amps/saffrane/SaffraneCChannels.h"

#include "modules/frame/ChainWalk.h"

// The forms are listed by hand, while the objects below come from the headers' lists.
QORBIT_CHAIN_FORMS (OversampledChain<SaffraneCCleanChannel>)
QORBIT_CHAIN_FORMS (OversampledChain<SaffraneCLeadChannel>)
QORBIT_CHAIN_FORMS (OversampledChain<SaffraneACleanChannel>)
QORBIT_CHAIN_FORMS (OversampledChain<SaffraneALeadChannel>)
QORBIT_CHAIN_FORMS (OversampledChain<SaffraneBCleanChannel>)
QORBIT_CHAIN_FORMS (OversampledChain<SaffraneBLeadChannel>)

QORBIT_SAFFRANE_AB_CHAIN_OBJECTS (QORBIT_CHAIN_OBJECT)
QORBIT_SAFFRANE_C_CHAIN_OBJECTS (QORBIT_CHAIN_OBJECT)
