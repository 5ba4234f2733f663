/*
 * Turns the Fuzz, Tone and Level settings into third-order analogue transfer functions. Pot
 * resistances come first, then the four coefficients of each polynomial; calc hands the fuzz
 * stage's set to its filter.
 */
#include "modules/pedals/fuzz/sustainer/SustainerFuzzStages.h"

#include "modules/frame/StageLaws.h"

double SustainerFuzzCreamStage::growingLeg (float fuzz)
{
    return 50000.0 * (double) StageLaws::audioTaper (fuzz) + 47.0;
}

void SustainerFuzzCreamStage::design (float fuzz, double* den, double* num)
{
    const double x = (double) StageLaws::audioTaper (fuzz);
    const double ra = growingLeg (fuzz), rb = 50000.0 * (1.0 - x), legs = ra + rb;
    den[0] = 557000.0 + legs;
    den[1] = 206.09 + 0.47037 * legs;
    den[2] = 0.0018381 + 9.74033e-5 * legs;
    den[3] = 1.551e-9 * legs;
    num[0] = den[0];
    // At Fuzz 1 this is about 278762 against a den[1] of 23747, which puts the mid-band gain near
    // 11.7.
    num[1] = 5.57 * ra;
    num[2] = 0.0;
    num[3] = 0.0;
}

void SustainerFuzzCreamStage::calc()
{
    double den[4], num[4];
    design (fuzz, den, num);
    StageLaws::setAnalog (*this, den, num, 3);
}

void SustainerFuzzDesigns::toneStage (float tone, float volume, double* den, double* num)
{
    const double rt1 = (double) (10000.0f * tone), rt2 = 10000.0 - rt1;
    // s is the sum of the Level pot's two sides, about 10 kOhm at any Level, not the Laplace
    // variable.
    const double rv1 = (double) (10000.0f * volume), s = rv1 + (double) (10000.0f * (1.0f - volume));
    const double products = rt1 * rt2 + rt1 * s + rt2 * s;
    den[0] = 1200.0 + rt2 + s;
    den[1] = 6.72 + 0.001344 * rt1 + 0.00572 * rt2 + 0.007064 * s + 1.12e-6 * products;
    den[2] = 8.064e-7 * rt1 + 6.72e-7 * rt2 + 1.4784e-6 * s + 8.064e-10 * products;
    den[3] = 8.064e-14 * products;
    num[0] = 0.0;
    num[1] = 0.00132 * rv1 + 1e-6 * rt2 * rv1;
    num[2] = 6.72e-7 * rv1 + 1.344e-10 * rt1 * rv1 + 1.2e-10 * rt2 * rv1;
    // At Tone 0 this term is zero and the treble falls away.
    num[3] = 8.064e-14 * rt1 * rv1;
}
