/*
 * Designs the treble booster's filters: the output stage from Level, the input high-pass from
 * HPFreq and the low-pass from its fixed corner.
 */
#include "modules/pedals/booster/htreble/HTrebleBoosterStages.h"

#include "dsp/core/DspCommon.h"
#include "modules/frame/ChainWalk.h"
#include "modules/frame/StageLaws.h"

QORBIT_CHAIN_FORMS (OversampledChain<HTrebleBoosterChain>)

namespace
{
constexpr double potOhms = 100000.0, loadOhms = 390000.0, couplingTime = 0.0039;
} // namespace

void TrebleBoosterOutputStage::design (float level, double* den, double* num)
{
    // Level 0.5 gives a taper of 0.1: rl = 10000, ru = 90000, den = { 490000, 390 }, num = { 0, 39
    // }, so the gain well above the corner is 39 / 390 = 0.1.
    const double rl = potOhms * (double) StageLaws::audioTaper (level), ru = potOhms - rl;
    den[0] = ru + rl + loadOhms;
    den[1] = couplingTime * ru + couplingTime * rl;
    num[0] = 0.0;
    num[1] = couplingTime * rl;
}

void TrebleBoosterOutputStage::calc()
{
    double den[2], num[2];
    design (level, den, num);
    StageLaws::setAnalog (*this, den, num, 1);
}

void HTrebleBoosterChain::setLiveHPFreq (float hpFreq)
{
    const float hz = highPassHz (hpFreq);
    // An unchanged corner costs no recalculation; hpHz is kept because fixedSetup designs from it
    // again.
    if (hz == hpHz)
        return;
    hpHz = hz;
    setHighPassFrequency();
    inputHighPass.calc();
}

void HTrebleBoosterChain::setHighPassFrequency()
{
    inputHighPass.setFrequency ((float) dsp::designFrequency ((double) hpHz, (double) inputHighPass.getSampleRate()));
}

void HTrebleBoosterChain::fixedSetup()
{
    setHighPassFrequency();
    lowPass.setFrequency ((float) dsp::designFrequency ((double) lowPassHz, (double) lowPass.getSampleRate()));
}

QORBIT_CHAIN_OBJECT (HTrebleBoosterChain)
