/*
 * Turns knob positions into the s-domain polynomials of the four adjustable networks, and loads
 * the tube curves. Three networks are computed from their resistors and capacitors, while the tone
 * stack is expanded into coefficient tables. The Edge, Gain and tone stack stages store their
 * knobs, and calc passes them through design to StageLaws::setAnalog; the BoostLevel design is a
 * free function given to KnobStage.
 */
#include "modules/pedals/preamp/rovane_xt/RovaneXTStages.h"

#include "modules/frame/ChainWalk.h"
#include "modules/frame/CurveSets.h"
#include "modules/frame/StageLaws.h"

#include <algorithm>

QORBIT_CHAIN_OBJECT (RovaneXTAllStages)
QORBIT_CHAIN_FORMS (OversampledChain<RovaneXTAllStages>)
QORBIT_CHAIN_OBJECT (RovaneXTBoostAllStages)
QORBIT_CHAIN_FORMS (OversampledChain<RovaneXTBoostAllStages>)

namespace
{
// A tone stack denominator coefficient: the terms in 1, h, h^2, m, tL, tL^2,
// h tL, h tL^2, h^2 tL, h^2 tL^2, m tL and m tL^2.
using DenominatorTerms = std::array<double, 12>;
// A numerator coefficient divided by m: the terms in 1, h, tL, tL^2, h tL and h tL^2.
using NumeratorTerms = std::array<double, 6>;

// Rows are a0 to a3, and the columns must keep the order of monomials in design. Large terms
// nearly cancel: with tL = 1 and h = m = 0, a0 is 3.433e11 + 6.7e11 - 1e12 = 1.33e10, so rounding
// an entry can shift the result a lot.
constexpr std::array<DenominatorTerms, 4> toneDenominator { {
    { 3.433e11, 1.01e12, 0.0, 1.01e11, 6.7e11, -1e12, -1e12, 0.0, 0.0, 0.0, -1e11, 0.0 },
    { 1.69038e9, 4.984e9, -1.01e8, 4.986e8, 1.04554e10, -1.2013e10, 1.718e10, -2.19e10, 1e8, 0.0, 1.738e9, -2.21e9 },
    { 1.67024e5, 4.84e5, -4.884e5, 49280.0, 1.940092e7, -1.939366e7, 5.5e7, -5.4978e7, -1.738e6, 2.2e6, 5.5924e6,
      -5.5902e6 },
    { 0.0, 0.0, 0.0, 0.0, 1837.264, -1821.292, 5324.0, -5275.6, -5372.4, 5324.0, 542.08, -537.24 },
} };

constexpr std::array<NumeratorTerms, 3> toneNumerator { {
    { 4.41e7, 1.01e7, 2.188e9, -2.21e9, -1e7, 0.0 },
    { 4840.0, 44440.0, 7.48e5, -7.502e5, -44000.0, 0.0 },
    { 0.0, 0.0, 53.24, -53.24, 488.84, -484.0 },
} };
} // namespace

void rovaneXTBoostDesign (float boostLevel, double* den, double* num)
{
    constexpr double r1 = 1.0e6, r2 = 220.0e3, c1 = 1.2e-9, c2 = 2.2e-9, c3 = 1.2e-9, pot = 250.0e3;
    const double t = (double) StageLaws::audioTaper (StageLaws::onTravel (boostLevel));
    // Both numerator terms carry ra, so t = 0 gives silence. a3 carries ra * rb: it is zero at
    // both ends of the pot and largest at t = 0.5.
    const double ra = pot * t, rb = pot * (1.0 - t);
    den[0] = ra + r1 + r2;
    den[1] = r1 * r2 * (c1 + c2) + ra * (2.0 * r1 * c1 + r2 * c1 + r2 * c2) + rb * c1 * (r1 + r2) + c1 * ra * rb;
    den[2] = r1 * r2 * ra * (2.0 * c1 * c2 + c1 * c3) + r1 * r2 * rb * (c1 * c3 + c1 * c2)
             + ra * rb * (c1 * c3 * r1 + c1 * c2 * r2);
    den[3] = c1 * c2 * c3 * r1 * r2 * ra * rb;
    num[0] = 0.0;
    num[1] = c1 * r1 * ra;
    num[2] = c1 * c2 * r1 * r2 * ra;
    num[3] = 0.0;
}

void RovaneXTEdgeStage::design (float edgeKnob, double* den, double* num)
{
    constexpr double r1 = 470.0e3, r2 = 220.0e3, c1 = 22.0e-9, c2 = 10.0e-9, c3 = 360.0e-12;
    // r appears in the denominator alone. As it falls from 1 MOhm to 0, a1 drops from about 0.0494
    // to 0.0174 while b1 stays at 0.01034, so b1 / a1 climbs from about 0.21 to 0.59.
    const double r = 1.0e6 * (double) (1.0f - StageLaws::onTravel (edgeKnob));
    den[0] = 1.0;
    den[1] = r1 * (c1 + c2 + c3) + r2 * c2 + r * (c1 + c2);
    den[2] = r1 * r2 * c2 * (c1 + c3) + r * (c1 * c2 * r2 + c1 * c3 * r1 + c2 * c3 * r1);
    den[3] = c1 * c2 * c3 * r1 * r2 * r;
    num[0] = 0.0;
    num[1] = c1 * r1;
    num[2] = c1 * c2 * r1 * r2;
    num[3] = 0.0;
}

void RovaneXTEdgeStage::calc()
{
    double den[order + 1], num[order + 1];
    design (edge, den, num);
    // Edge at 1 drops a3: the law's leak pole keeps the stage strictly stable.
    StageLaws::setAnalog (*this, den, num, order);
}

void RovaneXTLevelStage::design (float gainKnob, double* den, double* num)
{
    constexpr double r1 = 470.0e3, r2 = 270.0e3, c = 100.0e-9, pot = 100.0e3;
    const double t = (double) StageLaws::base361Taper (StageLaws::onTravel (gainKnob));
    const double ra = pot * t, rb = pot * (1.0 - t);
    // The legs add up to 100 kOhm, so a0 stays at 840000 and the knob moves a1 and b1. The result
    // is a high-pass: at t = 1 its corner is 840000 / 7400 = 113.5 rad/s, about 18 Hz, and it
    // passes 2700 / 7400 = 0.36 of the highs. A lower t raises the corner.
    den[0] = ra + rb + r1 + r2;
    den[1] = c * ra * (rb + r1 + r2);
    num[0] = 0.0;
    num[1] = c * r2 * ra;
}

// The gain field arrives through setLevel, which the chain calls for its Gain knob; the chain's
// own Level goes to the tone stack.
void RovaneXTLevelStage::calc()
{
    double den[order + 1], num[order + 1];
    design (gain, den, num);
    StageLaws::setAnalog (*this, den, num, order);
}

void RovaneXTToneStackStage::design (float lowKnob, float highKnob, float masterKnob, double* den, double* num)
{
    const double tL = (double) StageLaws::audioTaper (StageLaws::onTravel (lowKnob));
    const double h = (double) StageLaws::onTravel (highKnob);
    const double m = (double) StageLaws::onTravel (masterKnob);
    const std::array<double, 12> monomials { 1.0,    h,           h * h,           m,          tL,     tL * tL,
                                             h * tL, h * tL * tL, h * h * tL, h * h * tL * tL, m * tL, m * tL * tL };
    const std::array<double, 6> numeratorMonomials { 1.0, h, tL, tL * tL, h * tL, h * tL * tL };
    for (size_t k = 0; k < toneDenominator.size(); ++k)
    {
        den[k] = 0.0;
        for (size_t j = 0; j < monomials.size(); ++j)
            den[k] += toneDenominator[k][j] * monomials[j];
    }
    num[0] = 0.0;
    for (size_t k = 0; k < toneNumerator.size(); ++k)
    {
        double sum = 0.0;
        for (size_t j = 0; j < numeratorMonomials.size(); ++j)
            sum += toneNumerator[k][j] * numeratorMonomials[j];
        // m = 0 silences the stack, but m is in the denominator too, so Level shifts the tone as
        // well as the loudness.
        num[k + 1] = m * sum;
    }
}

void RovaneXTToneStackStage::calc()
{
    double den[order + 1], num[order + 1];
    design (low, high, master, den, num);
    // Low at 0 drops a3: the law's leak pole keeps the stack strictly stable.
    StageLaws::setAnalog (*this, den, num, order);
}

bool RovaneXTCurves::load (const juce::File& folder)
{
    // On false, the RovaneXTPreamp constructor hands no curve to either channel.
    return loadAll (folder, curves (first, "RXT00TP1"), curves (second, "RXT00TP2"), curves (third, "RXT00TP3"),
                    curves (fourth, "RXT00TP4"));
}
