/*
 * Computes the filter coefficients for the knob-driven stages of both channels: the drive Gain
 * pot, the drive tone stack and the clean Level network. Each design turns knob values into pot
 * positions and fills polynomials in s without touching stage state, so it can be called on its
 * own. The two calc members feed their stored knobs through design and load the result into the
 * filter.
 */
#include "modules/pedals/preamp/rovane_hb/RovaneHBStages.h"

#include "modules/frame/ChainWalk.h"
#include "modules/frame/StageLaws.h"

#include <algorithm>

QORBIT_CHAIN_OBJECT (RovaneHBAllStages)
QORBIT_CHAIN_FORMS (OversampledChain<RovaneHBAllStages>)
QORBIT_CHAIN_OBJECT (RovaneHBCleanAllStages)
QORBIT_CHAIN_FORMS (OversampledChain<RovaneHBCleanAllStages>)

void rovaneHBGainDesign (float gain, double* den, double* num)
{
    constexpr double r = 1000000.0, c = 2.2e-8;
    const double t = (double) StageLaws::audioTaper (StageLaws::onTravel (gain));
    den[0] = 1.0;
    // The two legs add up to r c = 0.022 at any t, so the corner stays put and only num[1] sets
    // the level.
    den[1] = (1.0 - t) * r * c + t * r * c;
    num[0] = 0.0;
    num[1] = t * r * c;
}

void RovaneHBToneStackStage::design (float lowKnob, float highKnob, float levelKnob, double* den, double* num)
{
    const double a = (double) StageLaws::audioTaper (StageLaws::onTravel (lowKnob));
    const double b = (double) StageLaws::audioTaper (StageLaws::onTravel (highKnob));
    const double g = (double) StageLaws::onTravel (levelKnob);
    const double ap = 1.0 - a, bp = 1.0 - b;
    // No term is negative for positions in 0..1, so den[0] never falls below 1e9.
    den[0] = 1e9 * (1.0 + g) + 1e10 * (a + b) + 1.1e11 * ap + 1e11 * ap * g + 1e12 * ap * b + 1e12 * a * ap;
    den[1] = 4.4e6 * (1.0 + g) + 56000.0 * bp + 44056000.0 * b + 528056000.0 * ap + 66056000.0 * a + 56000.0 * bp * g
             + 56000.0 * b * g + 560000.0 * b * bp + 484056000.0 * ap * g + 6160000.0 * ap * bp + 4845600000.0 * ap * b
             + 22056000.0 * a * g + 560000.0 * a * bp + 2.2e8 * a * b + 6825600000.0 * a * ap + 5600000.0 * ap * bp * g
             + 5600000.0 * ap * b * g + 5.6e7 * ap * b * bp + 2205600000.0 * a * ap * g + 5.6e7 * a * ap * bp
             + 2.2e10 * a * ap * b;
    den[2] = 246.4 * (bp + b + ap) + 48646.4 * a + 246.4 * bp * g + 246.4 * b * g + 2464.0 * b * bp + 246.4 * ap * g
             + 29568.0 * ap * bp + 27104.0 * ap * b + 48646.4 * a * g + 3696.0 * a * bp + 485232.0 * a * b
             + 5833872.0 * a * ap + 27104.0 * ap * bp * g + 27104.0 * ap * b * g + 271040.0 * ap * b * bp
             + 1232.0 * a * bp * g + 1232.0 * a * b * g + 12320.0 * a * b * bp + 5349872.0 * a * ap * g
             + 381920.0 * a * ap * bp + 53363200.0 * a * ap * b + 123200.0 * a * ap * bp * g + 123200.0 * a * ap * b * g
             + 1232000.0 * a * ap * b * bp;
    // Each term here and in num[3] contains a, so at a = 0 the network drops to second order.
    den[3] = 2.7104 * (a * bp + a * b + a * ap + a * bp * g + a * b * g + a * ap * g) + 27.104 * a * b * bp
             + 325.248 * a * ap * bp + 298.144 * (a * ap * b + a * ap * bp * g + a * ap * b * g)
             + 2981.44 * a * ap * b * bp;
    num[0] = 0.0;
    // g multiplies the whole numerator, so g = 0 mutes the stack, but it also loads the
    // denominator and is no plain volume factor. With a = b = 1 the gain far above is g / (1 + g):
    // 1/2 at g = 1, 1/3 at g = 0.5.
    num[1] = g * (56000.0 * b + 44056000.0 * ap + 22056000.0 * a + 5600000.0 * ap * b + 2205600000.0 * a * ap);
    num[2] = g * (246.4 * (b + ap + a) + 2464.0 * ap * bp + 27104.0 * ap * b + 1232.0 * (a * bp + a * b)
                  + 509872.0 * a * ap + 123200.0 * (a * ap * bp + a * ap * b));
    num[3] = g * (2.7104 * (a * b + a * ap) + 27.104 * a * ap * bp + 298.144 * a * ap * b);
}

void RovaneHBToneStackStage::calc()
{
    double den[4], num[4];
    design (low, high, level, den, num);
    // The denominator goes first; both arrays have the same type and size, so the compiler would
    // not catch a swap.
    StageLaws::setAnalog (*this, den, num, order);
}

// The pot's lower leg Rl, its upper leg Ru and Rx = 1.8e7 t in the network.
void RovaneHBCleanVolumeStage::design (float volumeKnob, double* den, double* num)
{
    const double t = (double) StageLaws::audioTaper (StageLaws::onTravel (volumeKnob));
    const double rl = t * 250000.0, ru = (1.0 - t) * 250000.0, rx = 1.8e7 * t;
    num[0] = 0.0;
    num[1] = 0.0;
    num[2] = 2.2e-13 * rl * 1e6;
    // Far above, the gain is 1e6 / (1e6 + rx), for example 0.1 at t = 0.5. At t = 1, ru is 0 and
    // both cubic terms vanish; num[2] / den[2] then gives 1/19. At t = 0, rl is 0 and the stage is
    // silent.
    num[3] = 3.96e-23 * ru * rl * 1e6;
    den[0] = 1.0;
    den[1] = 10.0 + 2.2e-8 * (rl + ru) + 1e-5 * (rl + rx) + 1.8e-10 * ru;
    den[2] = (1.8e-15 + 2.2e-13) * ru * (rl + rx + 1e6) + 3.96e-18 * ru * rl + 2.2e-13 * rl * (1e6 + rx);
    den[3] = 3.96e-23 * ru * rl * (1e6 + rx);
}

void RovaneHBCleanVolumeStage::calc()
{
    double den[4], num[4];
    design (volume, den, num);
    StageLaws::setAnalog (*this, den, num, order);
}
