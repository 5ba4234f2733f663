/*
 * Turns the knob settings into second-order analogue transfer functions for the gain stage and for
 * the joint tone and level network.
 */
#include "modules/pedals/fuzz/blimpo/BlimpoFuzzStages.h"

#include "modules/frame/ChainWalk.h"
#include "modules/frame/StageLaws.h"

QORBIT_CHAIN_FORMS (OversampledChain<BlimpoFuzzDiodeStage>)

double BlimpoFuzzGainStage::fuzzResistance (float fuzz)
{
    // The two subtractions from 1 cancel, leaving audioTaper (1 - fuzz) x 25 kOhm.
    const float wiper = 1.0f - StageLaws::audioTaper (1.0f - fuzz);
    return (double) (1.0f - wiper) * 25000.0;
}

// The high-frequency gain is num[2] / den[2]: 0.102547 / 0.002547, about 40.3, at r = 25000, and
// 0.100047 / 4.7e-5, about 2129, at r = 0.
void BlimpoFuzzGainStage::design (float fuzz, double* den, double* num)
{
    const double r = fuzzResistance (fuzz);
    den[0] = 1.0;
    den[1] = 0.10047 + 1e-6 * r;
    den[2] = 4.7e-5 + 1e-7 * r;
    num[0] = 0.0;
    num[1] = 0.1;
    num[2] = 0.100047 + 1e-7 * r;
}

void BlimpoFuzzGainStage::calc()
{
    double den[3], num[3];
    design (fuzz, den, num);
    StageLaws::setAnalog (*this, den, num, 2);
}

void BlimpoFuzzToneVolumeStage::design (float tone, float volume, double* den, double* num)
{
    const double raT = (double) (100000.0f * tone), rbT = (double) (100000.0f * (1.0f - tone));
    const double raV = (double) (100000.0f * volume), rbV = (double) (100000.0f * (1.0f - volume));
    // A sum of pot products, not the frequency variable. At Tone 0.5 it is 2.5e9 + 1e10 = 1.25e10;
    // with Level 1 the gain at 0 Hz is then 8.3e9 / 2.3489e10, about 0.35.
    const double s = raT * rbT + (raT + rbT) * (raV + rbV);
    den[0] = 1.089e9 + 33000.0 * (raT + rbT) + 66000.0 * (raV + rbV) + s;
    den[1] = 10.89 * raT + 5.1183 * rbT + 16.0083 * (raV + rbV) + 4.851e-4 * s;
    den[2] = 5.1183e-8 * s;
    num[0] = raV * (33000.0 + rbT);
    num[1] = raV * (5.1183 + 1.551e-4 * (raT + rbT));
    num[2] = 5.1183e-8 * raT * raV;
}

void BlimpoFuzzToneVolumeStage::calc()
{
    double den[3], num[3];
    design (tone, volume, den, num);
    StageLaws::setAnalog (*this, den, num, 2);
}

QORBIT_CHAIN_OBJECT (BlimpoFuzzDiodeStage)
