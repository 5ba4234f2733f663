/*
 * Turns knob positions into s-domain coefficients for the three-knob tone stacks and two Gain
 * networks. Each analog function is a stateless closed form with den[0] = 1; a calc method hands
 * its result to StageLaws::setAnalog with the order, one less than the array length. Nothing is
 * clamped here: the setters already hold the knobs to 0..1.
 */
#include "modules/amps/brisane/BrisaneStages.h"

namespace ThreeKnobToneStacks
{
void analog (const ThreeKnobParts& p, float low, float mid, float high, double* den, double* num)
{
    const double c1 = p.c1, c2 = p.c2, c3 = p.c3, r1 = p.r1, r2 = p.r2, r3 = p.r3, r4 = p.r4;
    // The pot products in single precision, as the knob positions.
    const float l = low * low * low;
    const double r1t = (double) ((float) r1 * high);
    // At low = 0.5 the cube is 0.125, so a 250 kOhm r2 counts as 31.25 kOhm.
    const double r2l = (double) ((float) r2 * l);
    const double r3m = (double) ((float) r3 * mid);
    const double c12 = c1 + c2;
    const double pc = c1 * c2 * c3;

    den[0] = 1.0;
    // r1t appears nowhere in den, so High moves the zeros and leaves the poles alone.
    den[1] = c1 * r1 + c1 * r3 + c2 * r3 + c2 * r4 + c3 * r4 + c3 * r3m + c12 * r2l;
    den[2] = r3m * (c1 * c3 * r1 - c2 * c3 * r4 + c12 * c3 * r3) + c12 * c3 * r2l * r3m - c12 * c3 * r3m * r3m
             + r2l * (c1 * c2 * r4 + c1 * c2 * r1 + c1 * c3 * r4 + c2 * c3 * r4) + c1 * c2 * r1 * r4 + c1 * c3 * r1 * r4
             + c1 * c2 * r3 * r4 + c1 * c2 * r1 * r3 + c1 * c3 * r3 * r4 + c2 * c3 * r3 * r4;
    den[3] = pc
             * (r2l * r3m * (r1 + r4) - r3m * r3m * (r1 + r4) + r3m * (r3 * r4 + r1 * r3 - r1 * r4) + r2l * r1 * r4
                + r1 * r3 * r4);

    num[0] = 0.0;
    num[1] = c1 * r1t + c3 * r3m + c12 * r2l + c12 * r3;
    num[2] = (c1 * c2 + c1 * c3) * r1t * r4 - c12 * c3 * r3m * r3m + r3m * (c1 * c3 * r1 + c12 * c3 * r3)
             + r2l * (c1 * c2 * r1 + c1 * c2 * r4 + c1 * c3 * r4) + c12 * c3 * r2l * r3m + c1 * c2 * r1 * r3
             + c1 * c2 * r3 * r4 + c1 * c3 * r3 * r4;
    // At high = 1, r1t equals r1 and this bracket equals that of den[3]: the gain tends to 1 at
    // high frequencies.
    num[3] = pc
             * (r2l * r3m * (r1 + r4) - r3m * r3m * (r1 + r4) + r3m * (r1 * r3 + r3 * r4) + r1t * r3 * r4
                - r1t * r3m * r4 + r1t * r2l * r4);
}
} // namespace ThreeKnobToneStacks

void BrisaneIIIGain::analog (float gain, double* den, double* num)
{
    const double ra = (double) (1000000.0f * gain);
    const double rb = (double) (1000000.0f * (1.0f - gain));
    den[0] = 1.0;
    // ra + rb stays at 1 MOhm apart from rounding, so den[1] is about 0.0325609 at every gain and
    // the knob scales num alone.
    den[1] = 2.2e-8 * rb + (2.2e-8 * ra + 0.0002209 + 0.01034);
    den[2] = 4.8598e-12 * ra + 4.8598e-12 * rb;
    num[0] = 0.0;
    num[1] = 2.2e-8 * ra;
    num[2] = 4.8598e-12 * ra;
}

void BrisaneIIIGain::calc()
{
    preCalc();
    double den[3], num[3];
    analog (gain, den, num);
    StageLaws::setAnalog (*this, den, num, 2);
}

void BrisaneIIGain::analog (float gain, double* den, double* num)
{
    const double x = (double) (gain * gain);
    const double y = 1.0 - x;
    den[0] = 1.0;
    den[1] = 0.23124 + 0.00139 * x + 0.0011 * y;
    den[2] = 0.0003100496 * x + 0.00024299 * y + 3.19e-7 * x * y;
    // Zero at both ends of the knob, where the network drops to order 2; at gain 0.5, x y is 0.25
    // x 0.75 = 0.1875.
    den[3] = 7.04671e-8 * x * y;
    num[0] = 0.0;
    num[1] = 0.0;
    num[2] = 0.00024299 * x;
    num[3] = 0.0;
}

void BrisaneIIGain::calc()
{
    preCalc();
    double den[4], num[4];
    analog (gain, den, num);
    StageLaws::setAnalog (*this, den, num, 3);
}
