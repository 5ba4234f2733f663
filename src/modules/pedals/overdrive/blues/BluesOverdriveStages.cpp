/*
 * Computes the designs of the gain stage before the clipper and the tone and level network after
 * it. Each calc turns the stored knobs into polynomials through design and hands them to its
 * filter base.
 */
#include "modules/pedals/overdrive/blues/BluesOverdriveStages.h"

#include "modules/frame/ChainWalk.h"
#include "modules/frame/StageLaws.h"

#include <cmath>

QORBIT_CHAIN_FORMS (OversampledChain<BluesOverdriveDiodeStage>)

double BluesOverdriveGainStage::potResistance (float gain)
{
    return (double) (500000.0f * gain);
}

void BluesOverdriveGainStage::design (float gain, double* den, double* num)
{
    const double r = potResistance (gain);
    den[0] = 1.0;
    den[1] = 0.010127 + 4.7e-11 * r;
    den[2] = 1.271551e-6 + 4.75969e-13 * r;
    den[3] = 1.551e-11 + 5.9762897e-17 * r;
    // num[4] must match this for unity gain at the highest frequencies. At pot 0 both vanish, and
    // den[3] and num[3], then equal at 1.551e-11, take over.
    den[4] = 7.2897e-22 * r;
    num[0] = 0.0;
    num[1] = 0.01;
    // At full pot this is about 5.15e-5, some 41 times its value at 0, while den[2] grows by about
    // 19 percent; the difference is the mid-band boost.
    num[2] = 1.27e-6 + 1.0047e-10 * r;
    num[3] = 1.551e-11 + 8.05969e-15 * r;
    num[4] = 7.2897e-22 * r;
}

void BluesOverdriveGainStage::calc()
{
    double den[5], num[5];
    design (gain, den, num);
    StageLaws::setAnalog (*this, den, num, 4);
}

float BluesOverdriveFilterStage::toneLaw (float tone)
{
    return StageLaws::reverseBase9Taper (tone);
}

void BluesOverdriveFilterStage::design (float tone, float volume, double* den, double* num)
{
    // The two sides of the Tone pot, and of the Level pot.
    const double a = (double) toneLaw (tone);
    // At Tone 0.5 the law gives 0.75, so ra is 18750 Ohm and rb 6250 Ohm.
    const double ra = 25000.0 * a, rb = 25000.0 * (1.0 - a);
    const double rl = (double) (100000.0f * volume), ru = (double) (100000.0f * (1.0f - volume));

    den[0] = 7800.0 + rb + ru + rl;
    // The ru * rl product is zero at both ends of Level and 2.5e9 in the middle, so Level shifts
    // the poles as well as the gain.
    den[1] = 780.068 + 7.8e-5 * ra + 0.100068 * rb + 0.100088 * ru + 0.100868 * rl + 1e-8 * ra * rb + 1e-8 * ra * ru
             + 1e-8 * ra * rl + 2e-8 * rb * ru + 1.2e-7 * rb * rl + 1e-7 * ru * rl;
    den[2] = 0.0068 + 7.8e-6 * ra + 6.8e-6 * rb + 8.80068e-6 * ru + 8.80748e-6 * rl + 1e-9 * ra * rb
             + 1.00078e-9 * ra * ru + 1.00858e-9 * ra * rl + 2.00068e-9 * rb * ru + 2.00748e-9 * rb * rl
             + 8.8e-12 * ru * rl + 1e-16 * ra * rb * ru + 1.1e-15 * ra * rb * rl + 1e-15 * ra * ru * rl
             + 2e-15 * rb * ru * rl;
    den[3] = 6.8e-11 * ru + 6.8e-11 * rl + 7.8e-14 * ra * ru + 7.8e-14 * ra * rl + 6.8e-14 * rb * ru
             + 6.8e-14 * rb * rl + 6.8e-17 * ru * rl + 1e-17 * ra * rb * ru + 1e-17 * ra * rb * rl
             + 7.8e-20 * ra * ru * rl + 6.8e-20 * rb * ru * rl + 1e-23 * ra * rb * ru * rl;
    num[0] = 0.0;
    num[1] = 0.1 * rl;
    // Zero at Tone 0; at Tone 1 it places a zero at 4000 rad/s, about 637 Hz, which offsets part
    // of the treble loss.
    num[2] = 1e-9 * ra * rl;
    num[3] = 0.0;
}

void BluesOverdriveFilterStage::calc()
{
    double den[4], num[4];
    design (tone, volume, den, num);
    StageLaws::setAnalog (*this, den, num, 3);
}

QORBIT_CHAIN_OBJECT (BluesOverdriveDiodeStage)
