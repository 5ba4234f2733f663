/*
 * Instantiates the chain code of the six Tessary preamps in one place; a new preamp needs a line
 * here and one in the header's list.
 */
#include "modules/amps/tessary/TessaryPreAmps.h"

#include "modules/frame/ChainWalk.h"

QORBIT_CHAIN_FORMS (OversampledChain<TessaryACleanPreAmp>)
QORBIT_CHAIN_FORMS (OversampledChain<TessaryADrivePreAmp>)
QORBIT_CHAIN_FORMS (OversampledChain<TessaryBCleanPreAmp>)
QORBIT_CHAIN_FORMS (OversampledChain<TessaryBDrivePreAmp>)
QORBIT_CHAIN_FORMS (OversampledChain<TessaryCCleanPreAmp>)
QORBIT_CHAIN_FORMS (OversampledChain<TessaryCDrivePreAmp>)

QORBIT_TESSARY_PREAMP_CHAIN_OBJECTS (QORBIT_CHAIN_OBJECT)
