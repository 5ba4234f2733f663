/*
 * Derives the analogue transfer functions of the gain and tone stages from their knobs. Each
 * calc() runs the static design on the stored setting and passes the polynomials to the filter
 * base through the stage law.
 */
#include "modules/pedals/distortion/metal/MetalDistortionStages.h"

#include "modules/frame/StageLaws.h"

void MetalGainStage::design (float gain, double* den, double* num)
{
    // The pot's two legs; the second formed in single precision.
    const double a = 100000.0 * (double) gain;
    const double b = 100000.0 * (double) (1.0f - gain);
    num[0] = 0.0;
    num[1] = 0.1;
    num[2] = 2.2e-5 + 2.201e-8 * a;
    num[3] = 2.2e-15 * a;
    num[4] = 0.0;
    den[0] = -1.0;
    den[1] = -(0.00132 + 1e-10 * a + 1e-7 * b);
    den[2] = -(3.42e-7 + 1.32e-13 * a + 3.2e-11 * b + 1e-17 * a * b);
    den[3] = -(2.2e-11 + 3.42e-17 * a + 2.2e-15 * b + 3.2e-21 * a * b);
    den[4] = -(2.2e-21 * a + 2.2e-25 * a * b);
}

void MetalGainStage::calc()
{
    double den[5], num[5];
    design (gainSetting, den, num);
    // At Distortion 0 the fourth-order terms vanish: the law keeps that pole
    // off Nyquist.
    StageLaws::setAnalog (*this, den, num, 4);
}

double MetalToneStage::resistance (float tone)
{
    // A taper value of 0 gives 10100 Ohm and 1 gives 100 Ohm. The series 100 Ohm keeps den[2]
    // above zero, so the tone filter stays second order over the whole travel.
    return (1.0 - (double) StageLaws::reverseAudioTaper (tone)) * 10000.0 + 100.0;
}

void MetalToneStage::design (float tone, double* den, double* num)
{
    const double r = resistance (tone);
    num[0] = 1.0;
    num[1] = 1.034e-4;
    num[2] = 0.0;
    den[0] = 1.0;
    den[1] = 3.234e-4 + 6.1e-8 * r;
    den[2] = 1.26126e-11 * r;
}

void MetalToneStage::calc()
{
    // The arrays start uninitialised, so design must write each coefficient, the zero ones
    // included.
    double den[3], num[3];
    design (toneSetting, den, num);
    StageLaws::setAnalog (*this, den, num, 2);
}
