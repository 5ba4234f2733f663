#include "modules/amps/tessary/TessaryPreAmps.h"

#include "modules/frame/ChainWalk.h"

QORBIT_CHAIN_FORMS (OversampledChain<JTM45CleanPreAmp>)
QORBIT_CHAIN_FORMS (OversampledChain<JTM45DrivePreAmp>)
QORBIT_CHAIN_FORMS (OversampledChain<M800CleanPreAmp>)
QORBIT_CHAIN_FORMS (OversampledChain<M800DrivePreAmp>)
QORBIT_CHAIN_FORMS (OversampledChain<M900CleanPreAmp>)
QORBIT_CHAIN_FORMS (OversampledChain<M900DrivePreAmp>)

QORBIT_TESSARY_PREAMP_CHAIN_OBJECTS (QORBIT_CHAIN_OBJECT)
