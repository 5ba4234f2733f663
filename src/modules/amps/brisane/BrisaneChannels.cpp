/*
 * Gathers the chain code of the nine Brisane channels in one translation unit, with the object
 * lists taken from the three channel headers.
 */
#include "modules/amps/brisane/BrisaneIChannels.h"
#include "modules/amps/brisane/BrisaneIIChannels.h"
#include "modules/amps/brisane/BrisaneIIIChannels.h"

#include "modules/frame/ChainWalk.h"

// Written out by hand: a channel added to a header's list reaches the expansions below by itself,
// but not these lines.
QORBIT_CHAIN_FORMS (OversampledChain<BrisaneICleanChannel>)
QORBIT_CHAIN_FORMS (OversampledChain<BrisaneILeadChannel>)
QORBIT_CHAIN_FORMS (OversampledChain<BrisaneILeadBoostChannel>)
QORBIT_CHAIN_FORMS (OversampledChain<BrisaneIIICleanChannel>)
QORBIT_CHAIN_FORMS (OversampledChain<BrisaneIIILeadChannel>)
QORBIT_CHAIN_FORMS (OversampledChain<BrisaneIIILeadBoostChannel>)
QORBIT_CHAIN_FORMS (OversampledChain<BrisaneIICleanChannel>)
QORBIT_CHAIN_FORMS (OversampledChain<BrisaneIILeadChannel>)
QORBIT_CHAIN_FORMS (OversampledChain<BrisaneIILeadBoostChannel>)

QORBIT_BRISANE_I_CHAIN_OBJECTS (QORBIT_CHAIN_OBJECT)
QORBIT_BRISANE_II_CHAIN_OBJECTS (QORBIT_CHAIN_OBJECT)
QORBIT_BRISANE_III_CHAIN_OBJECTS (QORBIT_CHAIN_OBJECT)
