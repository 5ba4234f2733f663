#include "modules/amps/pellion/PellionChannels.h"

#include "modules/frame/ChainWalk.h"

PellionAPowerAmp::PellionAPowerAmp (float gainAfter) : gain (gainAfter)
{
    powerStage.setFixedBias (-4.0f);
    powerStage.setBiasRange (20.0f);
    powerStage.setMaxRect (50.0f);
    reset();
}

void PellionAPowerAmp::fixedSetup()
{
    // Both corners lie far below Nyquist at the lowest host rate.
    inputHighPass.setFrequency (33.86f);
    outputHighPass.setFrequency (10.0f);
}

QORBIT_CHAIN_FORMS (OversampledChain<PellionACh1PreAmp>)
QORBIT_CHAIN_FORMS (OversampledChain<PellionACh2PreAmp>)
QORBIT_CHAIN_FORMS (OversampledChain<PellionAPowerAmp>)
