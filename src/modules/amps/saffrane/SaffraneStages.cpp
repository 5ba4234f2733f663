/*
 * Turns Saffrane C's knob positions into analog transfer functions, as coefficients in ascending
 * powers of s. The gain network is written out here, while the tone, presence and master network
 * gets its pot legs here and its polynomials from CircuitForms. The setters only store values, so
 * a change acts at the next calc.
 */
#include "modules/amps/saffrane/SaffraneStages.h"

#include "modules/amps/saffrane/SaffraneCircuitForms.h"

void SaffraneDesigns::cGain (float gain, double* den, double* num)
{
    const double r = (double) ((1.0f - gain) * 50000.0f);
    const double a = (r * 0.00001 + 0.0000047) + 0.01;
    const double b = r * 4.7000000000000006e-11 + 4.7000000000000004e-8;
    den[0] = 1.0;
    den[1] = a;
    den[2] = b;
    num[0] = 1.0;
    // Adding 0.47 to the s term alone leaves unity at DC and at the top. Where that term
    // dominates, the gain is 1 + 0.47 / a: about 48 with gain at 1 (a = 0.0100047) and about 1.9
    // with gain at 0 (a = 0.5100047).
    num[1] = a + 0.47000000000000003;
    num[2] = b;
}

void SaffraneCTSPresenceMaster::analog (float low, float mid, float high, float presence, float master, double* den,
                                        double* num)
{
    // The legs in single precision, as the knob positions.
    const CircuitForms::SaffraneCTSPresenceMasterLegs legs {
        (double) (low * 250000.0f),
        (double) (mid * 10000.0f),
        (double) (high * 250000.0f),
        (double) ((1.0f - high) * 250000.0f),
        (double) ((1.0f - presence) * 1000000.0f),
        (double) (master * 1000000.0f),
        (double) ((1.0f - master) * 1000000.0f + 100000.0f),
    };
    CircuitForms::cTSPresenceMaster (legs, den, num);
}

void SaffraneCTSPresenceMaster::calc()
{
    preCalc();
    // Order 4 needs five coefficients each.
    double den[5], num[5];
    analog (low, mid, high, presence, master, den, num);
    StageLaws::setAnalog (*this, den, num, 4);
}
