/*
 * Gives the power amps their shared sample path and instantiates it for one and two channels, then
 * runs the macros that compile the channel objects; the template body is visible only here.
 */
#include "modules/amps/nnt/NNTChannels.h"

#include "modules/frame/ChainWalk.h"

template <class Driver, class PresenceStage, const NNTPowerVoicing& voicing>
template <class... X>
void NNTPowerAmp<Driver, PresenceStage, voicing>::chain (X&... x)
{
    driver.process (x...);
    inputHighPass.process (x...);
    // The loop passes its signal by reference, so these in-place steps leave the feedback in f;
    // halving comes first, ahead of both filters that hold state.
    loop.process (
        [this] (auto&... f)
        {
            ((f *= 0.5), ...);
            presenceStage.process (f...);
            feedbackHighPass.process (f...);
        },
        x...);
    outputHighPass.process (x...);
}

// Callers that see only the declaration link against these double forms.
template void NNTAPowerAmp::chain<double> (double&);
template void NNTAPowerAmp::chain<double, double> (double&, double&);
template void NNTCPowerAmp::chain<double> (double&);
template void NNTCPowerAmp::chain<double, double> (double&, double&);
QORBIT_CHAIN_FORMS (OversampledChain<NNTACh1Preamp>)
QORBIT_CHAIN_FORMS (OversampledChain<NNTACh2Preamp>)
QORBIT_CHAIN_FORMS (OversampledChain<NNTACh3Preamp>)
template void NNTBPowerAmp::chain<double> (double&);
template void NNTBPowerAmp::chain<double, double> (double&, double&);
QORBIT_CHAIN_FORMS (OversampledChain<NNTBCh1Preamp>)
QORBIT_CHAIN_FORMS (OversampledChain<NNTBCh2Preamp>)
QORBIT_CHAIN_FORMS (OversampledChain<NNTCCh1Preamp>)
QORBIT_CHAIN_FORMS (OversampledChain<NNTCCh2Preamp>)
QORBIT_CHAIN_FORMS (OversampledChain<NNTCCh3Preamp>)
QORBIT_CHAIN_FORMS (OversampledChain<NNTBCh3Preamp>)

QORBIT_NNT_CHAIN_OBJECTS (QORBIT_CHAIN_OBJECT)
