/*
 * Designs the drive filter and the combined tone and volume network from knob values that the
 * setters store and calc() applies.
 */
#include "modules/pedals/distortion/lead/LeadDistortionStages.h"

#include "modules/frame/StageLaws.h"

void LeadDriveStage::design (float drive, double* den, double* num)
{
    // The pot's legs in single precision, as the law is.
    const double ra = (double) (drive * 1000000.0f), rb = (double) ((1.0f - drive) * 1000000.0f);
    // The denominator carries the inversion.
    den[0] = -1.0;
    den[1] = -4.7e-8 * rb - 0.000854;
    den[2] = -9.4e-18 * rb * 820000.0 + (-1.034e-11 * rb - 1.3948e-7 - 7.708e-8);
    den[3] = -2.068e-21 * rb * 820000.0 - 1.69576e-11;
    num[0] = 0.0;
    num[1] = 0.03854;
    // The ra leg enters only here: num[2] grows from 8.4788e-6 at drive 0 to about 8.487e-3 at 1,
    // some 1000 times, while the falling rb shrinks the denominator.
    num[2] = 1.034e-14 * ra * 820000.0 + 8.4788e-6;
    num[3] = 0.0;
}

void LeadDriveStage::calc()
{
    double den[4], num[4];
    design (drive, den, num);
    StageLaws::setAnalog (*this, den, num, 3);
}

// At Tone 1, rtb is 0 and the response is flat at the volume: with volume 1 both sides are 100000
// and 65. At Tone 0 and volume 1 the gain falls from 100000 / 105000 = 0.95 at DC to 15 / 65.75 =
// 0.23 at the top.
void LeadToneStage::design (float tone, float volume, double* den, double* num)
{
    const double rta = (double) (tone * 5000.0f), rtb = (1.0 - (double) tone) * 5000.0;
    const double rva = (double) volume * 100000.0, rvb = (1.0 - (double) volume) * 100000.0;
    den[0] = rva + rvb + rtb;
    den[1] = 1e-7 * rtb * rta + 1500.0 * 1e-7 * rtb + 1e-7 * rtb * rvb + 1e-7 * rtb * rva + 1e-7 * rta * rvb
             + 1.5e-4 * rvb + 1.5e-4 * rva + 1e-7 * rta * rva;
    num[0] = rva;
    num[1] = 1.5e-4 * rva + 1e-7 * rta * rva;
}

void LeadToneStage::calc()
{
    double den[2], num[2];
    design (tone, volume, den, num);
    StageLaws::setAnalog (*this, den, num, 1);
}
