/*
 * Turns the Fuzz and Tone settings into third-order analogue transfer functions and hands them to
 * the filter base.
 */
#include "modules/pedals/fuzz/big/BigFuzzStages.h"

#include "modules/frame/ChainWalk.h"
#include "modules/frame/StageLaws.h"

QORBIT_CHAIN_FORMS (OversampledChain<BigFuzzDiodeStageOS>)

namespace
{
constexpr double bigFuzzPotOhms = 10000.0;
} // namespace

// ra + rb stays at 10000 apart from rounding, so the denominator doesn't move with the knob.
// num[1] runs from 292.34 at Fuzz 0 to 62492.34 at Fuzz 1. num[0] equals den[0], so the gain at 0
// Hz is 1 until calc() applies inputGain.
void BigFuzzSustainStage::design (float fuzz, double* den, double* num)
{
    const double ra = bigFuzzPotOhms * (double) fuzz, rb = bigFuzzPotOhms * (1.0 - (double) fuzz);
    den[0] = 47.0 + 62000.0 + 560000.0 + ra + rb;
    den[1] = 383.70679 + 0.62057 * (ra + rb);
    den[2] = 0.01798041823 + 9.022209e-5 * (ra + rb);
    den[3] = 6.437026e-7 + 1.36958e-8 * (ra + rb);
    num[0] = den[0];
    num[1] = 292.34 + 6.22 * ra;
    num[2] = 0.0;
    num[3] = 0.0;
}

void BigFuzzSustainStage::calc()
{
    double den[4], num[4];
    design (fuzzSetting, den, num);
    for (double& b : num)
        b *= inputGain;
    StageLaws::setAnalog (*this, den, num, 3);
}

// The gain at the top end is num[3] / den[3]: 0 at Tone 0, where ra is 0, and 2.688e-5 / 2.688e-5
// = 1 at Tone 1, where the ra * rb term vanishes.
void BigFuzzToneStage::design (float tone, double* den, double* num)
{
    const double ra = bigFuzzPotOhms * (double) tone, rb = bigFuzzPotOhms * (1.0 - (double) tone);
    den[0] = 100000.0 / 3.0 + 1200.0 + rb;
    den[1] = 242.186666667 + 0.0386773333333 * ra + 0.0430533333333 * rb + 1.12e-6 * ra * rb;
    den[2] = 0.04928 + 2.76864e-5 * ra + 2.7552e-5 * rb + 8.064e-10 * ra * rb;
    den[3] = 2.688e-9 * (ra + rb) + 8.064e-14 * ra * rb;
    num[0] = 0.0;
    num[1] = 44.0 + rb / 30.0;
    num[2] = 0.0224 + 4.48e-6 * ra + 4.0e-6 * rb;
    num[3] = 2.688e-9 * ra;
}

void BigFuzzToneStage::calc()
{
    double den[4], num[4];
    design (toneSetting, den, num);
    StageLaws::setAnalog (*this, den, num, 3);
}

QORBIT_CHAIN_OBJECT (BigFuzzDiodeStageOS)
