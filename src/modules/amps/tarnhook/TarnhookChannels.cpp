#include "modules/amps/tarnhook/TarnhookChannels.h"

#include "modules/frame/ChainWalk.h"

QORBIT_CHAIN_FORMS (OversampledChain<FTNormalPreAmp>)
QORBIT_CHAIN_FORMS (OversampledChain<FTVibratoPreAmp>)
QORBIT_CHAIN_FORMS (OversampledChain<FSNormalPreAmp>)
QORBIT_CHAIN_FORMS (OversampledChain<FSVibratoPreAmp>)
QORBIT_CHAIN_FORMS (OversampledChain<FVNormalPreAmp>)
QORBIT_CHAIN_FORMS (OversampledChain<FVVibratoPreAmp>)
QORBIT_CHAIN_FORMS (OversampledChain<TarnhookPowerAmp<false>>)
// The loop reaches back one sub-sample: one sample or a pair at a time.
template void OversampledChain<TarnhookPowerAmp<true>>::chain<double> (double&);
template void OversampledChain<TarnhookPowerAmp<true>>::chain<double, double> (double&, double&);

QORBIT_TARNHOOK_CHAIN_OBJECTS (QORBIT_CHAIN_OBJECT)
