#include "modules/amps/nnt/NNTChannels.h"

#include "modules/frame/ChainWalk.h"

template <class Driver, class PresenceStage, const NNTPowerVoicing& voicing>
template <class... X>
void NNTPowerAmp<Driver, PresenceStage, voicing>::chain (X&... x)
{
    driver.process (x...);
    inputHighPass.process (x...);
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

template void Mark1PowerAmp::chain<double> (double&);
template void Mark1PowerAmp::chain<double, double> (double&, double&);
template void Mark3PowerAmp::chain<double> (double&);
template void Mark3PowerAmp::chain<double, double> (double&, double&);
QORBIT_CHAIN_FORMS (OversampledChain<Mark1Ch1Preamp>)
QORBIT_CHAIN_FORMS (OversampledChain<Mark1Ch2Preamp>)
QORBIT_CHAIN_FORMS (OversampledChain<Mark1Ch3Preamp>)
template void Mark2PowerAmp::chain<double> (double&);
template void Mark2PowerAmp::chain<double, double> (double&, double&);
QORBIT_CHAIN_FORMS (OversampledChain<Mark2Ch1Preamp>)
QORBIT_CHAIN_FORMS (OversampledChain<Mark2Ch2Preamp>)
QORBIT_CHAIN_FORMS (OversampledChain<Mark3Ch1Preamp>)
QORBIT_CHAIN_FORMS (OversampledChain<Mark3Ch2Preamp>)
QORBIT_CHAIN_FORMS (OversampledChain<Mark3Ch3Preamp>)
QORBIT_CHAIN_FORMS (OversampledChain<Mark2Ch3Preamp>)

QORBIT_NNT_CHAIN_OBJECTS (QORBIT_CHAIN_OBJECT)
