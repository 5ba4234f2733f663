/*
 * Designs the fixed input high-pass and the two knob-driven filters, each handed to its base by
 * calc().
 */
#include "modules/pedals/distortion/heavy/HeavyDistortionStages.h"

#include "modules/frame/StageLaws.h"

void HeavyInputStage::design (double* den, double* num)
{
    den[0] = 1.0;
    den[1] = 0.051925;
    den[2] = 1.16325e-5;
    num[0] = 0.0;
    num[1] = 0.0;
    num[2] = -6.627e-4;
}

void HeavyInputStage::calc()
{
    double den[3], num[3];
    design (den, num);
    StageLaws::setAnalog (*this, den, num, 2);
}

double HeavyGainStage::resistance (float gain)
{
    // Flipping both the position and the result reverses the taper, so resistance still rises with
    // gain.
    return (double) (100000.0f * (1.0f - StageLaws::audioTaper (1.0f - gain)));
}

void HeavyGainStage::design (float gain, double* den, double* num)
{
    // The offset keeps rc at 4700 ohms or more, even with r at 100 kOhm.
    const double r = resistance (gain), rc = 104700.0 - r;
    den[0] = 1.0;
    den[1] = 4.7e-7 * rc + (1e-10 * r + 0.0068);
    den[2] = 4.7e-17 * r * rc + (3.196e-9 * rc + 6.8e-13 * r);
    den[3] = 3.196e-19 * r * rc;
    num[0] = 0.0;
    num[1] = 0.0068;
    num[2] = (3.196e-9 * r + 6.8e-13 * r) + 3.196e-9 * rc;
    // Equal cubic terms give unity at the top. At r = 0 both vanish, but num[2] and den[2] are
    // then both 3.196e-9 * 104700 = 3.346e-4, so the limit is still unity.
    num[3] = den[3];
}

void HeavyGainStage::calc()
{
    double den[4], num[4];
    design (gainSetting, den, num);
    StageLaws::setAnalog (*this, den, num, 3);
}

void HeavyToneStage::design (float tone, double* den, double* num)
{
    const double ra = 20000.0 * (double) tone, rb = 20000.0 - ra;
    // DC gain falls from 26800 / 33600 = 0.80 at Tone 0 to 6800 / 33600 = 0.20 at Tone 1.
    num[0] = rb + 6800.0;
    num[1] = 4.84e-5 * rb + 1.496e-4 * rb + 1.496e-4 * ra + 1.01728 + 0.32912;
    num[2] = 1.01728e-7 * ra;
    den[0] = rb + 6800.0 + ra + 6800.0;
    // Reads num[1], which must be filled first. Its 4.84e-5 * rb and the 4.84e-5 * ra here add up
    // to a constant 0.968.
    den[1] = 6.8e-4 * ra + 6.8e-4 * rb + 4.84e-5 * ra + num[1] + 0.32912 + 4.624;
    den[2] = 3.2912e-8 * ra + 3.2912e-8 * rb + 1.01728e-7 * rb + 1.01728e-7 * ra + 2.238016e-4;
}

void HeavyToneStage::calc()
{
    double den[3], num[3];
    design (toneSetting, den, num);
    StageLaws::setAnalog (*this, den, num, 2);
}
