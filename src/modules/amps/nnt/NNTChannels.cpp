#include "modules/amps/nnt/NNTChannels.h"

#include "modules/frame/ChainWalk.h"

template <class PreTube7, class PostTube7, class PresenceStage, const PushPullFeedbackLoop::Settings& settings>
template <class... X>
void NNTPowerAmp<PreTube7, PostTube7, PresenceStage, settings>::chain (X&... x)
{
    preTube7.process (x...);
    seventhTube.process (x...);
    seventhLowPass.process (x...);
    postTube7.process (x...);
    seventhHighPass.process (x...);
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
QORBIT_CHAIN_FORMS (OversampledChain<Mark1Ch1Preamp>)
QORBIT_CHAIN_FORMS (OversampledChain<Mark1Ch2Preamp>)
QORBIT_CHAIN_FORMS (OversampledChain<Mark1Ch3Preamp>)
template void Mark2PowerAmp::chain<double> (double&);
template void Mark2PowerAmp::chain<double, double> (double&, double&);
QORBIT_CHAIN_FORMS (OversampledChain<Mark2Ch1Preamp>)
QORBIT_CHAIN_FORMS (OversampledChain<Mark2Ch2Preamp>)

QORBIT_NNT_CHAIN_OBJECTS (QORBIT_CHAIN_OBJECT)
