/*
 * Turns the Gain, Low, Mid, High and Volume positions into analogue transfer functions for the
 * oversampled circuit. Each design first converts positions to pot resistances in ohms, then fills
 * the coefficients from them without touching any stage state. The tone and volume setters only
 * store a position, so a new one reaches the filter when calc() runs the design and passes the
 * result to StageLaws::setAnalog.
 */
#include "modules/pedals/distortion/bassclobrix/BassClobrixStages.h"

#include "modules/frame/ChainWalk.h"
#include "modules/frame/StageLaws.h"

#include <algorithm>

QORBIT_CHAIN_OBJECT (BassClobrixAllStages)
QORBIT_CHAIN_FORMS (OversampledChain<BassClobrixAllStages>)

namespace
{
// 47 nF as the single-precision value the pot network is given.
const double gainFarads = (double) 4.7e-8f;
} // namespace

// The two legs always sum to 50 kOhm, so den[1] stays at 1000 * 4.7e-8 * 50000 = 2.35 and the
// corner does not move with the knob. Only num[1] follows the pot: far above the corner the gain
// is 11 * a, so a = 0.5 gives 5.5.
void bassClobrixGainDesign (float gain, double* den, double* num)
{
    const double a = (double) StageLaws::audioTaper (StageLaws::onTravel (gain));
    const double ra = 50000.0 * a, rb = 50000.0 * (1.0 - a);
    den[0] = 1000.0;
    den[1] = 1000.0 * gainFarads * (ra + rb);
    num[0] = 0.0;
    num[1] = 11000.0 * gainFarads * ra;
}

double BassClobrixToneStackStage::lowResistance (float low)
{
    // The 10 ohms keep the sum S in design() above zero when Low is at 0 and Mid at 1, where B
    // vanishes; den[3] is a multiple of S and would otherwise drop to zero.
    return (double) StageLaws::audioTaper (StageLaws::onTravel (low)) * 100000.0 + 10.0;
}

void BassClobrixToneStackStage::design (float low, float mid, float high, double* den, double* num)
{
    const double mi = (double) StageLaws::onTravel (mid), hi = (double) StageLaws::onTravel (high);
    const double L = lowResistance (low);
    const double B = 2000.0 * (1.0 - mi), C = 2000.0 * mi;
    const double E = 25000.0 * hi, O = 25000.0 * (1.0 - hi);
    // The Low pot and the B leg only ever appear in series.
    const double S = L + B;

    den[0] = 169.65 + 0.001131 * (S + C + E);
    den[1] = 1.18467933 + 4.76178622e-5 * S + 5.44983622e-5 * C + 8.0673622e-6 * E + 1.695e-7 * O
             + 2.6433e-10 * S * (C + E) + 3.1086e-10 * C * E + 1.13e-12 * O * (S + C + E);
    den[2] = 3.41399916e-6 + 1.95906407294e-7 * S + 1.772395944e-10 * C + 1.1827926e-9 * O + 1.2055525944e-9 * E
             + 9.005576118e-12 * C * S + 1.344461118e-12 * E * S + 4.7485284e-14 * O * S + 5.4415284e-14 * O * C
             + 5.338542e-14 * E * C + 7.885284e-15 * E * O + 2.64e-19 * O * S * (C + E) + 5.12919e-17 * E * C * S
             + 3.102e-19 * E * O * C;
    // S is a factor of both den[3] and num[3], so it cancels in their ratio: Low, which enters
    // only through S, does not change the gain at the very top.
    den[3] = S
             * (5.633098614e-13 + 2.9244533076e-17 * C + 1.95160779e-16 * O + 1.98916178076e-16 * E
                + 8.97852186e-21 * O * C + 8.8085943e-21 * E * C + 1.30107186e-21 * E * O + 5.1183e-26 * E * O * C);
    num[0] = 0.0;
    num[1] = 1.1481066e-4 * S + 2.2927446e-4 * C + 3.4686e-7 * E;
    num[2] = 7.60039632e-10 * (S + C + E) + 3.78875178e-11 * C * S + 1.144638e-13 * (O + E) * S
             + 2.289276e-13 * C * (O + E);
    num[3] = S * (1.2540653928e-16 * (C + E) + 3.7773054e-20 * C * (O + E));
}

void BassClobrixToneStackStage::calc()
{
    double den[4], num[4];
    design (lowPosition, midPosition, highPosition, den, num);
    StageLaws::setAnalog (*this, den, num, order);
}

// Only num[1] is non-zero, so the response falls to nothing at both ends of the spectrum. At
// Volume 0, va is 0 and the whole numerator vanishes, while den[0] stays at 1.21e9.
void BassClobrixVolumeStage::design (float volume, double* den, double* num)
{
    const double v = (double) StageLaws::onTravel (volume);
    const double va = 50000.0 * v, vb = 50000.0 * (1.0 - v);
    den[0] = 1.21e9 + 12100.0 * va;
    den[1] = 54362.88 + 121.0 * vb + 121.4351644 * va + 0.00121 * va * vb;
    den[2] = 2.3862168 + 0.005436288 * vb + 0.005460150168 * va + 4.351644e-8 * va * vb;
    // Since va + vb is 50000, this is at least 0.0119 even at the ends of the travel, where va *
    // vb is zero, and the filter stays third order.
    den[3] = 2.3862168e-7 * (va + vb) + 2.3862168e-12 * va * vb;
    num[0] = 0.0;
    num[1] = 121.0 * va;
    num[2] = 0.0;
    num[3] = 0.0;
}

void BassClobrixVolumeStage::calc()
{
    double den[4], num[4];
    design (volumePosition, den, num);
    StageLaws::setAnalog (*this, den, num, order);
}
