#include "modules/amps/gravorn/GravornChannels.h"

#include "modules/frame/ChainWalk.h"

QORBIT_CHAIN_FORMS (OversampledChain<MBDRC1Cl1Preamp>)
QORBIT_CHAIN_FORMS (OversampledChain<MBDRC1Cl2Preamp>)
QORBIT_CHAIN_FORMS (OversampledChain<MBDRC1PusPreamp>)
QORBIT_CHAIN_FORMS (OversampledChain<MBDRC2RawPreamp>)
QORBIT_CHAIN_FORMS (OversampledChain<MBDRC2VinModPreamp>)
QORBIT_CHAIN_FORMS (OversampledChain<MBDRC3RawPreamp>)
QORBIT_CHAIN_FORMS (OversampledChain<MBDRC3VinPreamp>)
QORBIT_CHAIN_FORMS (OversampledChain<MBDRC3ModPreamp>)
QORBIT_CHAIN_FORMS (OversampledChain<GravornModPowerAmp>)
QORBIT_CHAIN_FORMS (OversampledChain<GravornOpenPowerAmp>)
// The loops reach back one sub-sample: one sample or a pair at a time.
template void OversampledChain<GravornFixedFeedbackPowerAmp>::chain<double> (double&);
template void OversampledChain<GravornFixedFeedbackPowerAmp>::chain<double, double> (double&, double&);
template void OversampledChain<GravornVinPowerAmp>::chain<double> (double&);
template void OversampledChain<GravornVinPowerAmp>::chain<double, double> (double&, double&);
template void OversampledChain<GravornCRawVinPowerAmp>::chain<double> (double&);
template void OversampledChain<GravornCRawVinPowerAmp>::chain<double, double> (double&, double&);

QORBIT_GRAVORN_CHAIN_OBJECTS (QORBIT_CHAIN_OBJECT)
