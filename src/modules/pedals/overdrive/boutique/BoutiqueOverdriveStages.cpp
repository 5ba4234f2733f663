/*
 * Turns pot positions into analogue coefficients and runs the input buffer as two sections in
 * series. In the two pot-driven stages design() is arithmetic on its arguments alone, and calc()
 * passes the result to StageLaws::setAnalog, so a stored knob has no effect until calc() runs. The
 * arrays start at s^0 and hold one entry more than the order passed with them.
 */
#include "modules/pedals/overdrive/boutique/BoutiqueOverdriveStages.h"

#include "modules/frame/ChainWalk.h"
#include "modules/frame/StageLaws.h"

QORBIT_CHAIN_FORMS (OversampledChain<BoutiqueOverdriveDriveStageOS>)

void BoutiqueOverdrivePreClipperFilter::setDrive (float value)
{
    drive = StageLaws::audioTaper (value);
}

float BoutiqueOverdrivePreClipperFilter::feedbackResistance (float share)
{
    return 1000000.0f * share + 10000.0f;
}

// The denominator is (1 + 51 pF x r x s)(1 + 2.2e-4 s) multiplied out; the numerator adds only
// 2.2e-7 x r x s. At share 0, r is 10 kOhm and the gain peaks at num[1] / den[1] = 2.4205e-3 /
// 2.205e-4, about 11.
void BoutiqueOverdrivePreClipperFilter::design (float share, double* den, double* num)
{
    const float r = feedbackResistance (share);
    den[0] = 1.0;
    den[1] = (double) (2.2e-4f + 5.1e-11f * r);
    den[2] = (double) (1.122e-14f * r);
    num[0] = 1.0;
    num[1] = (double) (2.2e-4f + 5.1e-11f * r + 2.2e-7f * r);
    num[2] = (double) (1.122e-14f * r);
}

void BoutiqueOverdrivePreClipperFilter::calc()
{
    double den[3], num[3];
    design (drive, den, num);
    StageLaws::setAnalog (*this, den, num, 2);
}

double BoutiqueOverdriveToneVolumeStage::toneResistance (float tone)
{
    return 25000.0 * (double) (1.0f - StageLaws::audioTaper (1.0f - tone));
}

double BoutiqueOverdriveToneVolumeStage::levelResistance (float level)
{
    return (double) (1000000.0f * level);
}

void BoutiqueOverdriveToneVolumeStage::design (float tone, float level, double* den, double* num)
{
    const double ra = toneResistance (tone), rb = 25000.0 - ra;
    // ru + rl stays 1.001 MOhm (500 k and 501 k at Level 0.5), so Level leaves the denominator
    // alone and acts as plain gain; Tone moves the poles through ra and rb.
    const double rl = levelResistance (level), ru = 1000000.0 - rl + 1000.0;
    const double sum = ra + rb, volume = ru + rl;
    den[0] = sum;
    den[1] = 2.684e-4 * ra + 4.884e-4 * rb + 2.2e-7 * ra * rb + 1e-6 * sum * volume;
    den[2] = 1.0648e-8 * sum + 4.84e-11 * ra * rb + (2.684e-10 * ra + 4.884e-10 * rb) * volume
             + 2.2e-13 * ra * rb * volume;
    den[3] = 1.0648e-14 * sum * volume + 4.84e-17 * ra * rb * volume;
    num[0] = 0.0;
    num[1] = 1e-6 * sum * rl;
    num[2] = 2.684e-10 * ra * rl + 4.84e-11 * rb * rl + 2.2e-13 * ra * rb * rl;
    // With no s^3 term against den[3], the response also falls towards the highest frequencies.
    num[3] = 0.0;
}

void BoutiqueOverdriveToneVolumeStage::calc()
{
    double den[4], num[4];
    design (tone, volume, den, num);
    StageLaws::setAnalog (*this, den, num, 3);
}

// The sections are members, so each override here has to pass its call on to both.
void BoutiqueOverdriveBufferIn::setSampleRate (float fs)
{
    FxModuleBase::setSampleRate (fs);
    slowPole.setSampleRate (fs);
    rest.setSampleRate (fs);
}

void BoutiqueOverdriveBufferIn::resetBuffer()
{
    slowPole.resetBuffer();
    rest.resetBuffer();
}

void BoutiqueOverdriveBufferIn::resetCoeffs()
{
    slowPole.resetCoeffs();
    rest.resetCoeffs();
}

void BoutiqueOverdriveBufferIn::calc()
{
    slowPole.calc();
    rest.calc();
}

void BoutiqueOverdriveBufferIn::process (float* block, int n)
{
    rest.process (block, n);
    slowPole.process (block, n);
}

void BoutiqueOverdriveBufferIn::process (float* left, float* right, int n)
{
    rest.process (left, right, n);
    slowPole.process (left, right, n);
}

QORBIT_CHAIN_OBJECT (BoutiqueOverdriveDriveStageOS)
