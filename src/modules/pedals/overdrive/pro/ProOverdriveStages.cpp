/*
 * Designs the three filters around and inside the Pro Overdrive's clipper. Each static design
 * writes denominator and numerator from plain values, and calc feeds it the stored members and
 * passes the result to setAnalog. The clipper's chain code is also instantiated here.
 */
#include "modules/pedals/overdrive/pro/ProOverdriveStages.h"

#include "modules/frame/ChainWalk.h"
#include "modules/frame/StageLaws.h"
#include "modules/pedals/frame/PedalTapers.h"

QORBIT_CHAIN_FORMS (OversampledChain<ProOverdriveDriveStageOS>)

void ProOverdriveInputStage::design (double* den, double* num)
{
    const double tau = (double) 0.01f;
    den[0] = 1.0;
    den[1] = tau;
    num[0] = 0.0;
    num[1] = tau;
}

void ProOverdriveInputStage::calc()
{
    double den[2], num[2];
    design (den, num);
    StageLaws::setAnalog (*this, den, num, 1);
}

float ProOverdrivePreClipperFilter::feedbackResistance (float drive)
{
    return StageLaws::audioTaper (drive) * 500000.0f + 51000.0f;
}

void ProOverdrivePreClipperFilter::design (float drive, double* den, double* num)
{
    // Sums and products run in float and are widened last; doing them in double would shift the
    // coefficients slightly.
    const float r = feedbackResistance (drive);
    den[0] = 1.0;
    den[1] = (double) (5.1e-11f * r + 2.209e-4f);
    den[2] = (double) (1.12659e-14f * r);
    num[0] = 1.0;
    // The extra 4.7e-8 x r over den[1] is the whole gain: for r = 51 kOhm the peak num[1] / den[1]
    // is about 11.7.
    num[1] = (double) (5.1e-11f * r + 2.209e-4f + 4.7e-8f * r);
    num[2] = (double) (1.12659e-14f * r);
}

void ProOverdrivePreClipperFilter::calc()
{
    double den[3], num[3];
    design (drive, den, num);
    StageLaws::setAnalog (*this, den, num, 2);
}

void ProOverdriveToneStage::setTone (float value)
{
    // The tapered position is stored, not the knob, so design must not apply the taper again.
    toneTaper = PedalTapers::tableTaper (value);
}

void ProOverdriveToneStage::design (float toneTaper, float level, double* den, double* num)
{
    // The two sides of the tone pot and of the level pot.
    const double ra = (double) (10000.0f * toneTaper);
    // Both pots keep their total: a taper of 0.25 gives 2500 and 7500 ohms. Level has no taper, so
    // 0.25 puts 25 kOhm in v2.
    const double rb = (double) (10000.0f * (1.0f - toneTaper));
    const double v1 = (double) (100000.0f * (1.0f - level));
    const double v2 = (double) (100000.0f * level);
    const double sum = ra + rb, volume = v1 + v2;

    // This polynomial is not scaled to a leading 1: sum stays near 10000, so den[0] is about 1.1e8
    // at any setting.
    den[0] = 11000.0 * sum;
    den[1] = 0.01099999997 * sum * volume + 0.002420000044 * ra * rb + 2.73240005 * ra + 4.93240009 * rb;
    den[2] = 2.420000038e-9 * ra * rb * volume + 2.732400043e-6 * ra * volume + 4.932400077e-6 * rb * volume
             + 4.840000176e-7 * ra * rb + 1.064800039e-4 * sum;
    den[3] = 4.840000163e-13 * ra * rb * volume + 1.064800036e-10 * sum * volume;
    num[0] = 0.0;
    // Every nonzero numerator term carries v2, so Level 0 gives silence while the denominator
    // stays nonzero.
    num[1] = 0.009999999975 * sum * v2;
    num[2] = 2.200000034e-9 * ra * rb * v2 + 2.684000042e-6 * ra * v2 + 4.840000076e-7 * rb * v2;
    num[3] = 0.0;
}

void ProOverdriveToneStage::calc()
{
    double den[4], num[4];
    design (toneTaper, level, den, num);
    StageLaws::setAnalog (*this, den, num, 3);
}

QORBIT_CHAIN_OBJECT (ProOverdriveDriveStageOS)
