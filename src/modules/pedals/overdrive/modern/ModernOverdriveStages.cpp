/*
 * Turns the stored knobs into analogue transfer functions for the two filter stages around the
 * clipper. A taper helper gives each pot's resistance, design writes the polynomials from it, and
 * calc passes them with their order to setAnalog.
 */
#include "modules/pedals/overdrive/modern/ModernOverdriveStages.h"

#include "modules/frame/StageLaws.h"

double ModernOverdriveDriveStage::feedbackResistance (float drive)
{
    // The fixed 18 kOhm keeps some gain at zero drive; at 0.5 the law gives about 0.15, so r is
    // near 93 kOhm.
    return 18000.0 + 500000.0 * (double) StageLaws::base32Taper (drive);
}

void ModernOverdriveDriveStage::design (float drive, double* den, double* num)
{
    const double r = feedbackResistance (drive);
    den[0] = 1.0;
    den[1] = 1.496e-4 + 2.2e-10 * r;
    // First and last terms match the numerator's, so the gain peaks at num[1] / den[1]: about 9
    // for r = 18 kOhm.
    den[2] = 3.2912e-14 * r;
    num[0] = 1.0;
    num[1] = 1.496e-4 + 6.822e-8 * r;
    num[2] = 3.2912e-14 * r;
}

void ModernOverdriveDriveStage::calc()
{
    double den[3], num[3];
    design (drive, den, num);
    StageLaws::setAnalog (*this, den, num, 2);
}

double ModernOverdriveToneVolumeStage::toneResistance (float tone)
{
    return 25000.0 * (double) StageLaws::audioTaper (tone);
}

double ModernOverdriveToneVolumeStage::volumeResistance (float volume)
{
    return 100000.0 * (double) StageLaws::audioTaper (volume);
}

void ModernOverdriveToneVolumeStage::design (float tone, float volume, double* den, double* num)
{
    const double rt = toneResistance (tone), rv = volumeResistance (volume);
    den[0] = 1.0;
    den[1] = 0.017133 + 4.7e-8 * rt + 1.047e-6 * rv;
    den[2] = 5.20443e-5 + 8.05251e-10 * rt + 4.738251e-9 * rv + 4.7e-14 * rt * rv;
    den[3] = 1.69884e-9 + 2.4460821e-12 * rt + 2.5747821e-12 * rv + 1.84851e-16 * rt * rv;
    // Without a constant part, this term vanishes when both resistances are zero, though calc
    // still passes order 4.
    den[4] = 7.984548e-17 * rt + 7.984548e-17 * rv + 6.0489e-21 * rt * rv;
    num[0] = 0.0;
    num[1] = 1e-6 * rv;
    num[2] = 1.8933e-8 * rv + 4.7e-14 * rt * rv;
    num[3] = 1.287e-13 * rv + 8.89851e-16 * rt * rv;
    num[4] = 6.0489e-21 * rt * rv;
}

void ModernOverdriveToneVolumeStage::calc()
{
    double den[5], num[5];
    design (tone, volume, den, num);
    StageLaws::setAnalog (*this, den, num, 4);
}
