/*
 * Computes the transfer functions of the clipper's gain network and the tone stage from their pot
 * resistances. Each calc() designs from the stored knobs and hands the set to
 * StageLaws::setAnalog, denominator first.
 */
#include "modules/pedals/overdrive/mad/MadOverdriveStages.h"

#include "modules/frame/ChainWalk.h"
#include "modules/frame/StageLaws.h"
#include "modules/pedals/frame/PedalTapers.h"

QORBIT_CHAIN_FORMS (OversampledChain<MadOverdriveDriveStageOS>)

double MadOverdrivePreClipperFilter::driveResistance (float drive)
{
    return 5600.0 + 500000.0 * (double) StageLaws::base5445Taper (drive);
}

double MadOverdrivePreClipperFilter::bodyResistance (float body)
{
    return 20000.0 * (1.0 - (double) PedalTapers::tableTaper (body));
}

// Gain 1 + Zf / Zg multiplied out: Zf is rd beside 100 pF, Zg two parallel legs, 1 kOhm + rb with
// 1 uF and 2 kOhm with 0.22 uF. Equal first and last terms keep the gain at unity at DC and at the
// highest frequencies.
void MadOverdrivePreClipperFilter::design (float drive, float body, double* den, double* num)
{
    const double rd = driveResistance (drive), rb = bodyResistance (body);
    den[0] = 1.0;
    den[1] = 0.00144 + 1e-10 * rd + 1e-6 * rb;
    den[2] = 4.4e-7 + 1.44e-13 * rd + 4.4e-10 * rb + 1e-16 * rb * rd;
    den[3] = 4.4e-17 * rd + 4.4e-20 * rb * rd;
    num[0] = 1.0;
    num[1] = 0.00144 + 1.2201e-6 * rd + 1e-6 * rb;
    num[2] = 4.4e-7 + 6.60144e-10 * rd + 4.4e-10 * rb + 2.201e-13 * rb * rd;
    num[3] = 4.4e-17 * rd + 4.4e-20 * rb * rd;
}

void MadOverdrivePreClipperFilter::calc()
{
    double den[4], num[4];
    design (drive, body, den, num);
    StageLaws::setAnalog (*this, den, num, 3);
}

void MadOverdriveToneStage::design (float body, double* den, double* num)
{
    const double w = (double) PedalTapers::tableTaper (body);
    // ra + rc stays 20 kOhm, so the taper acts only through ra x rc: 0 at either end, 1e8 at w =
    // 0.5.
    const double ra = 20000.0 * w, rc = 20000.0 * (1.0 - w);
    den[0] = ra + rc;
    den[1] = 2.2209e-4 * (ra + rc) + 4.7e-8 * ra * rc;
    den[2] = 4.418e-9 * (ra + rc) + 9.4e-12 * ra * rc;
    num[0] = ra + rc;
    num[1] = 1.1609e-4 * (ra + rc) + 4.7e-8 * ra * rc;
    num[2] = 0.0;
}

void MadOverdriveToneStage::calc()
{
    double den[3], num[3];
    design (body, den, num);
    StageLaws::setAnalog (*this, den, num, 2);
}

QORBIT_CHAIN_OBJECT (MadOverdriveDriveStageOS)
