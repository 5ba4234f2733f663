/*
 * Compiles the Tarnhook preamp and power amp chains in one place, first their chain-walking forms,
 * then the objects themselves.
 */
#include "modules/amps/tarnhook/TarnhookChannels.h"

#include "modules/frame/ChainWalk.h"

QORBIT_CHAIN_FORMS (OversampledChain<TarnhookANormalPreAmp>)
QORBIT_CHAIN_FORMS (OversampledChain<TarnhookAVibratoPreAmp>)
QORBIT_CHAIN_FORMS (OversampledChain<TarnhookBNormalPreAmp>)
QORBIT_CHAIN_FORMS (OversampledChain<TarnhookBVibratoPreAmp>)
QORBIT_CHAIN_FORMS (OversampledChain<TarnhookCNormalPreAmp>)
QORBIT_CHAIN_FORMS (OversampledChain<TarnhookCVibratoPreAmp>)
QORBIT_CHAIN_FORMS (OversampledChain<TarnhookPowerAmp<false>>)
// The loop reaches back one sub-sample: one sample or a pair at a time.
template void OversampledChain<TarnhookPowerAmp<true>>::chain<double> (double&);
// Two values are the widest form here, as the power amp keeps just two feedback slots, one per
// value.
template void OversampledChain<TarnhookPowerAmp<true>>::chain<double, double> (double&, double&);

// The header expands the same list as extern, so a chain added there is covered here too.
QORBIT_TARNHOOK_CHAIN_OBJECTS (QORBIT_CHAIN_OBJECT)
