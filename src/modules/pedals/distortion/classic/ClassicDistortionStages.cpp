/*
 * Computes the gain and tone filters from the stored knob values. Each calc() runs its design into
 * local arrays and hands them over as a third-order function, so a setter alone changes nothing
 * audible.
 */
#include "modules/pedals/distortion/classic/ClassicDistortionStages.h"

#include "modules/frame/StageLaws.h"
#include "modules/pedals/frame/PedalTapers.h"

double Distortion3GainStage::resistance (float gain)
{
    return 1000000.0 * (double) StageLaws::audioTaper (gain);
}

// The pot mainly lifts the s^2 term: num[2] / den[2] is about 15.7 at r = 0 and about 289 at r = 1
// MOhm. Setting num[3] equal to den[3] keeps the gain at unity far above the band for every r.
void Distortion3GainStage::design (float gain, double* den, double* num)
{
    const double r = resistance (gain);
    den[0] = 1.0;
    den[1] = 0.00202396 + 1.2e-10 * r;
    den[2] = 4.039992e-7 + 2.424e-13 * r;
    den[3] = 1.56816e-12 + 4.752e-17 * r;
    num[0] = 0.0;
    num[1] = 0.0018;
    num[2] = 6.343128e-6 + 1.80216e-10 * r;
    num[3] = den[3];
}

void Distortion3GainStage::calc()
{
    double den[4], num[4];
    design (gainSetting, den, num);
    StageLaws::setAnalog (*this, den, num, 3);
}

void Distortion3FilterStage::design (float filter, double* den, double* num)
{
    // The two sides of the Tone pot.
    const double w = (double) PedalTapers::tableTaper (filter);
    // The sides always sum to 20 kOhm, so the DC gain is 9.4e7 / 1.88e8 = 0.5 at any Tone; the
    // knob acts through the unequal weights of e and f and through their product.
    const double e = 20000.0 * w, f = 20000.0 * (1.0 - w);
    num[0] = 4700.0 * (e + f);
    num[1] = 2.362643 * e + 1.093643 * f + 1.269e-4 * e * f;
    num[2] = 1.312146e-5 * (e + f) + 2.7918e-8 * e * f;
    num[3] = 0.0;
    den[0] = 9400.0 * (e + f);
    den[1] = 3.225516 * e + 3.821946 * f + 2.538e-4 * e * f;
    den[2] = 2.678286587e-4 * e + 3.990432587e-4 * f + 8.386821e-8 * e * f;
    den[3] = 2.898530514e-9 * (e + f) + 6.1670862e-12 * e * f;
}

void Distortion3FilterStage::calc()
{
    double den[4], num[4];
    design (filterSetting, den, num);
    StageLaws::setAnalog (*this, den, num, 3);
}
