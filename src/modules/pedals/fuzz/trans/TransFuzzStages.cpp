/*
 * Computes the gain, tone and output stages' analogue designs from their stored knobs. Each calc
 * fills its arrays through its own design and passes them on with the order, one less than their
 * length.
 */
#include "modules/pedals/fuzz/trans/TransFuzzStages.h"

#include "modules/frame/ChainWalk.h"
#include "modules/frame/StageLaws.h"

QORBIT_CHAIN_FORMS (OversampledChain<TransFuzzClippingStage>)

namespace
{
// The output stage repeats this figure as 100000.0f; both must agree for full Level to give a
// share of 1.
constexpr double potOhms = 100000.0;
} // namespace

double TransFuzzSustainStage::feedbackResistance (float fuzz)
{
    return potOhms * (double) StageLaws::audioTaper (fuzz) + 1000.0;
}

void TransFuzzSustainStage::design (float fuzz, double* den, double* num)
{
    const double r2 = feedbackResistance (fuzz), r1 = potOhms * (1.0 - (double) StageLaws::audioTaper (fuzz));
    den[0] = 1.0;
    den[1] = 0.00352 + 1e-7 * (r1 + r2);
    den[2] = 7.26e-7 + 3.52e-10 * (r1 + r2);
    den[3] = 7.26e-14 * (r1 + r2);
    num[0] = 0.0;
    num[1] = 0.0;
    // In size this grows from 3.3e-6 at Fuzz 0 to 3.333e-4 at Fuzz 1, 101 times or about 40 dB;
    // the minus sign inverts.
    num[2] = -3.3e-9 * r2;
    num[3] = 0.0;
}

void TransFuzzSustainStage::calc()
{
    double den[4], num[4];
    design (fuzz, den, num);
    StageLaws::setAnalog (*this, den, num, 3);
}

void TransFuzzToneStage::design (float tone, double* den, double* num)
{
    const double ra = potOhms * (double) tone, rb = potOhms * (1.0 - (double) tone);
    den[0] = 61000.0 + ra + rb;
    den[1] = 12.012 + 4.78e-4 * (ra + rb);
    den[2] = 3.432e-8 * (ra + rb);
    // Over den[0] this is the gain at 0 Hz, 72/161 or about 0.45 at Tone 0.5; num[2] over den[2]
    // is the top-end gain, equal to Tone.
    num[0] = 22000.0 + rb;
    num[1] = 3.432 + 8.8e-5 * (ra + rb);
    num[2] = 3.432e-8 * ra;
}

void TransFuzzToneStage::calc()
{
    double den[3], num[3];
    design (tone, den, num);
    StageLaws::setAnalog (*this, den, num, 2);
}

void TransFuzzOutputStage::design (float volume, double* den, double* num)
{
    const float ra = 100000.0f * volume;
    const double legs = potOhms;
    den[0] = 1.0;
    den[1] = 0.02 + 1e-7 * legs;
    den[2] = 1e-9 * legs;
    num[0] = 0.0;
    num[1] = 0.0;
    num[2] = 1e-9 * (double) ra;
}

void TransFuzzOutputStage::calc()
{
    double den[3], num[3];
    design (volume, den, num);
    StageLaws::setAnalog (*this, den, num, 2);
}

QORBIT_CHAIN_OBJECT (TransFuzzClippingStage)
