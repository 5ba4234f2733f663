/*
 * Compiles the Gravorn chain walks once per class: the preamps and the two power amps without
 * feedback also take runs, while the kinds with a feedback loop take only one sample or a pair,
 * since feedbackOut subtracts what feedbackIn stored one sub-sample earlier.
 */
#include "modules/amps/gravorn/GravornChannels.h"

#include "modules/frame/ChainWalk.h"

QORBIT_CHAIN_FORMS (OversampledChain<GravornACl1Preamp>)
QORBIT_CHAIN_FORMS (OversampledChain<GravornACl2Preamp>)
QORBIT_CHAIN_FORMS (OversampledChain<GravornAPusPreamp>)
QORBIT_CHAIN_FORMS (OversampledChain<GravornBRawPreamp>)
QORBIT_CHAIN_FORMS (OversampledChain<GravornBVinModPreamp>)
QORBIT_CHAIN_FORMS (OversampledChain<GravornCRawPreamp>)
QORBIT_CHAIN_FORMS (OversampledChain<GravornCVinPreamp>)
QORBIT_CHAIN_FORMS (OversampledChain<GravornCModPreamp>)
QORBIT_CHAIN_FORMS (OversampledChain<GravornModPowerAmp>)
QORBIT_CHAIN_FORMS (OversampledChain<GravornOpenPowerAmp>)
// The loops reach back one sub-sample: one sample or a pair at a time.
template void OversampledChain<GravornFixedFeedbackPowerAmp>::chain<double> (double&);
template void OversampledChain<GravornFixedFeedbackPowerAmp>::chain<double, double> (double&, double&);
template void OversampledChain<GravornVinPowerAmp>::chain<double> (double&);
template void OversampledChain<GravornVinPowerAmp>::chain<double, double> (double&, double&);
template void OversampledChain<GravornRawVinPowerAmp>::chain<double> (double&);
template void OversampledChain<GravornRawVinPowerAmp>::chain<double, double> (double&, double&);

// Reuses the list the header declares with the extern macro, so both stay in step; the chain forms
// above are listed separately.
QORBIT_GRAVORN_CHAIN_OBJECTS (QORBIT_CHAIN_OBJECT)
