/*
 * Computes the transfer functions of the Saffrane A and B gain, tone, master and presence stages
 * from their knob values. The shorter networks are written out here, while the larger tone
 * networks have their pots split into leg resistances and passed to CircuitForms for the algebra.
 * The two calc() methods hand the result to their own stage through setAnalog(); the
 * SaffraneDesigns functions just fill the caller's arrays, denominator first.
 */
#include "modules/amps/saffrane/SaffraneABStages.h"

#include "modules/amps/saffrane/SaffraneCircuitForms.h"

// Gain multiplies the numerator alone, so it changes the level but not the poles, and 0 is silent.
void SaffraneDesigns::aLeadGain (float gain, double* den, double* num)
{
    const double g = (double) gain;
    den[0] = 1.177e6;
    den[1] = 23321.024;
    den[2] = 21.4886577;
    den[3] = 0.00208487535;
    num[0] = 0.0;
    num[1] = g * 10702.5;
    num[2] = g * 10.686537;
    num[3] = g * 0.0015761685;
}

// ra + rb stays at 10 kOhm, so den[0] and num[1] are the same at every setting, num[1] being 220 +
// 3334.32. Gain at 0 clears num[2] but still lets signal through.
void SaffraneDesigns::bGain (float gain, double* den, double* num)
{
    const double ra = (double) ((1.0f - gain) * 10000.0f);
    const double rb = (double) (gain * 10000.0f);
    den[0] = ra + rb + 151560.0;
    den[1] = 0.033232 * ra + 0.0342 * rb + 2.2e-6 * ra * rb + 4851.152;
    den[2] = 3.9424e-5 * ra + 7.04e-5 * rb + 7.04e-8 * ra * rb + 0.039424;
    num[0] = 0.0;
    num[1] = 0.022 * (ra + rb) + 3334.32;
    num[2] = 0.0073084 * rb + 4.84e-8 * ra * rb;
}

void SaffraneDesigns::bPresence (float presence, double* den, double* num)
{
    // Capping at 0.9 keeps ra at 500 Ohm or more. At 0 den[1] would vanish while num[1] did not,
    // and the gain would rise with frequency without limit. As it is, the low-frequency gain is
    // 105000 / 5000 = 21, and at full presence the highs reach about 201.
    const float p = 0.9f * presence;
    const double ra = (double) ((1.0f - p) * 5000.0f);
    const double rb = (double) (p * 5000.0f);
    den[0] = ra + rb;
    den[1] = 2.2e-8 * ra * rb;
    num[0] = ra + rb + 100000.0;
    num[1] = 0.0022 * rb + 2.2e-8 * ra * rb;
}

void SaffraneACleanGainTS::analog (float gain, float low, float mid, float high, double* den, double* num)
{
    // Stopping just short of 1 leaves about 25 Ohm in the upper treble leg instead of none.
    const float t = 0.9999f * high;
    // The cube stands in for the pot's taper: low = 0.5 gives 0.125, which is 31.25 kOhm of 250
    // kOhm.
    const float bass = low * low * low;
    const CircuitForms::SaffraneACleanGainTSLegs legs {
        (double) (bass * 250000.0f),        (double) (mid * 25000.0f),
        (double) (t * 250000.0f),           (double) ((1.0f - t) * 250000.0f),
        (double) (gain * 1000000.0f),       (double) ((1.0f - gain) * 1000000.0f),
    };
    CircuitForms::aCleanGainTS (legs, den, num);
}

void SaffraneACleanGainTS::calc()
{
    preCalc();
    // Sixth order needs seven coefficients in each array.
    double den[7], num[7];
    analog (gain, low, mid, high, den, num);
    StageLaws::setAnalog (*this, den, num, 6);
}

void SaffraneDesigns::aLeadTS (float low, float mid, float high, double* den, double* num)
{
    const float bass = low * low * low;
    // The third leg is the bass resistance in series with the upper part of the mid pot: with both
    // knobs at 0.5 it is 125000 + 12500 = 137500 Ohm.
    const CircuitForms::SaffraneALeadTSLegs legs {
        (double) ((1.0f - high) * 250000.0f),
        (double) (high * 250000.0f),
        (double) (bass * 1000000.0f + (1.0f - mid) * 25000.0f),
        (double) (mid * 25000.0f),
    };
    CircuitForms::aLeadTS (legs, den, num);
}

// rp and rm are the whole tracks, 150 and 250 kOhm. Every numerator term carries rm1, so master at
// 0 is silent, while den[0] stays at 150000 or more. Presence at 1 makes rp2 zero and the stage
// first order.
void SaffraneAMasterPresence::analog (float presence, float master, double* den, double* num)
{
    const double rp1 = (double) (presence * 150000.0f), rp2 = (double) ((1.0f - presence) * 150000.0f);
    const double rm1 = (double) (master * 250000.0f), rm2 = (double) ((1.0f - master) * 250000.0f);
    const double r0 = 100000.0, c1 = 47e-9, c2 = 5e-9;
    const double rp = rp1 + rp2, rm = rm1 + rm2;
    den[0] = rp + rm1;
    den[1] = c1 * (rp * (rm + r0) + rm1 * rm2 + rm1 * r0) + c2 * rp2 * (rm1 + rp1);
    den[2] = c1 * c2 * rp2 * (rm1 * rm2 + rm1 * r0 + rp1 * (rm + r0));
    num[0] = 0.0;
    num[1] = c1 * rm1 * rp;
    num[2] = c1 * c2 * rm1 * rp1 * rp2;
}

void SaffraneAMasterPresence::calc()
{
    preCalc();
    double den[3], num[3];
    analog (presence, master, den, num);
    StageLaws::setAnalog (*this, den, num, 2);
}

void SaffraneDesigns::bTS (float low, float mid, float high, double* den, double* num)
{
    // The fixed 200 Ohm keep both mid legs above zero at the ends of travel. Turning low up moves
    // resistance from the third leg to the first: with low and mid at 0.5 the first three legs are
    // 47100, 23600 and 23500 Ohm.
    const CircuitForms::SaffraneBTSLegs legs {
        (double) (47000.0f * low + 46800.0f * (1.0f - mid) + 200.0f),
        (double) (46800.0f * mid + 200.0f),
        (double) (47000.0f * (1.0f - low)),
        (double) (47000.0f * high),
        (double) (47000.0f * (1.0f - high)),
    };
    CircuitForms::bTS (legs, den, num);
}
