/*
 * Works out the knob-dependent filters of the circuits as polynomials in s, and loads the tube
 * curves. The drive functions hold no state and are template arguments of the drive stages. The
 * tone stack stores its knob values, and calc runs design on them and passes the result to
 * StageLaws::setAnalog. Both channels use the same stack code with different rows.
 */
#include "modules/pedals/preamp/rovane_td/RovaneTDStages.h"

#include "modules/frame/ChainWalk.h"
#include "modules/frame/CurveSets.h"
#include "modules/frame/StageLaws.h"

#include <algorithm>

QORBIT_CHAIN_OBJECT (RovaneTDCircuit<RovaneTDChannelOne<RovaneTDNormalTube>>)
QORBIT_CHAIN_OBJECT (RovaneTDCircuit<RovaneTDChannelOne<RovaneTDBiasTube>>)
QORBIT_CHAIN_OBJECT (RovaneTDCircuit<RovaneTDChannelZero<RovaneTDNormalTube>>)
QORBIT_CHAIN_OBJECT (RovaneTDCircuit<RovaneTDChannelZero<RovaneTDBiasTube>>)
QORBIT_CHAIN_FORMS (OversampledChain<RovaneTDCircuit<RovaneTDChannelOne<RovaneTDNormalTube>>>)
QORBIT_CHAIN_FORMS (OversampledChain<RovaneTDCircuit<RovaneTDChannelOne<RovaneTDBiasTube>>>)
QORBIT_CHAIN_FORMS (OversampledChain<RovaneTDCircuit<RovaneTDChannelZero<RovaneTDNormalTube>>>)
QORBIT_CHAIN_FORMS (OversampledChain<RovaneTDCircuit<RovaneTDChannelZero<RovaneTDBiasTube>>>)

namespace
{
// The drive pot's resistance.
double driveOhms (float gain)
{
    return 500000.0 * (double) StageLaws::audioTaper (StageLaws::onTravel (gain));
}

// Linear in tL and quadratic in tH: with both at 0 only the constant is left, with both at 1 the
// result is the sum of the six terms.
double evaluate (const RovaneTDToneTerms& t, double tL, double tH)
{
    return (t.one + t.low * tL) + tH * ((t.high + t.lowHigh * tL) + tH * (t.high2 + t.lowHigh2 * tL));
}
} // namespace

// The denominator is (1 + 0.01496 s)(1 + 1.2e-10 r s), multiplied out. Between the two corners the
// gain is about -r / 680, so 500 kOhm gives about -735 with the upper corner near 2.65 kHz. At r =
// 0 the numerator is all zero and the stage is silent.
void rovaneTDDriveDesign (float gain, double* den, double* num)
{
    const double r = driveOhms (gain);
    den[0] = 1.0;
    den[1] = 0.01496 + 1.2e-10 * r;
    den[2] = 1.7952e-12 * r;
    num[0] = 0.0;
    num[1] = -2.2e-5 * r;
    num[2] = 0.0;
}

// The shorter input time constant, 0.006392 s, lifts the low corner from about 10.6 Hz to 24.9 Hz,
// and the gain between the corners is halved to about -r / 1360.
void rovaneTDEDriveDesign (float gain, double* den, double* num)
{
    const double r = driveOhms (gain);
    den[0] = 1.0;
    den[1] = 0.006392 + 1.2e-10 * r;
    den[2] = 7.6704e-13 * r;
    num[0] = 0.0;
    num[1] = -4.7e-6 * r;
    num[2] = 0.0;
}

// Terms in 1, tL, tH, tH^2, tL tH, tL tH^2.
const RovaneTDToneRows rovaneTDToneRows {
    { {
        { 2.684e10, 2.2e10, 1.71e11, 0.0, 5e10, 0.0 },
        { 1.8528488e8, 3.41e8, 1.2636734e9, -2.8215e7, 1.87137e9, -8.25e6 },
        { 1.0389849888e5, 8.65448144e5, 7.375467396e5, -2.0392251e5, 5.54138134e6, -3.077415e5 },
        { 12.13856028, 372.292221136, 88.2804384, -88.2804384, 2.56480720012e3, -865.282737 },
        { 0.0, 0.0388103628, 0.0, 0.0, 0.282257184, -0.282257184 },
    } },
    { {
        { 7.130772e7, 2.20726e8, 1.65693e8, 0.0, 5.0165e8, 0.0 },
        { 1.225595448e4, 4.95109252e5, 4.3347282e4, -2.66805e4, 1.1252483e6, -8.25e4 },
        { 0.0, 79.147616856, 12.13856028, 0.0, 217.4151474, -170.61 },
        { 0.0, 0.0, 0.0, 0.0, 0.0388103628, 0.0 },
    } },
};

const RovaneTDToneRows rovaneTDEToneRows {
    { {
        { 2.2484e10, 2.2e10, 1.611e11, 0.0, 5e10, 0.0 },
        { 8.5828688e7, 3.000536e8, 6.1582334e8, -2.65815e7, 1.77831e9, -8.25e6 },
        { 2.0955327888e4, 3.36625388e5, 1.5059451396e5, -9.7232091e4, 2.298947596e6, -2.923866e5 },
        { 1.213856028, 71.0100021136, 8.82804384, -8.82804384, 502.159120012, -332.2066737 },
        { 0.0, 0.00388103628, 0.0, 0.0, 0.0282257184, -0.0282257184 },
    } },
    { {
        { 7.130772e6, 2.20726e8, 1.98363e7, 0.0, 5.0165e8, 0.0 },
        { 1.225595448e3, 8.42940208e4, 1.49002062e4, -2.66805e3, 1.9157732e5, -8.25e4 },
        { 0.0, 7.9147616856, 1.213856028, 0.0, 55.52229474, -17.061 },
        { 0.0, 0.0, 0.0, 0.0, 0.00388103628, 0.0 },
    } },
};

void RovaneTDToneStack::design (float lowKnob, float highKnob, float levelKnob, double* den, double* num) const
{
    const double tL = (double) StageLaws::audioTaper (StageLaws::onTravel (lowKnob));
    const double tH = (double) StageLaws::audioTaper (StageLaws::onTravel (highKnob));
    const double v = (double) StageLaws::onTravel (levelKnob);
    for (size_t k = 0; k < rows.den.size(); ++k)
        den[k] = evaluate (rows.den[k], tL, tH);
    num[0] = 0.0;
    // Level scales the numerator alone, so it changes loudness without moving the poles. The index
    // shift puts the four rows in b1 to b4.
    for (size_t k = 0; k < rows.num.size(); ++k)
        num[k + 1] = v * evaluate (rows.num[k], tL, tH);
}

void RovaneTDToneStack::calc()
{
    // design writes five entries to each array, so order has to be 4.
    double den[order + 1], num[order + 1];
    design (low, high, level, den, num);
    // Low at 0 drops a4: the law's leak pole keeps the stack strictly stable.
    StageLaws::setAnalog (*this, den, num, order);
}

bool RovaneTDCurves::load (const juce::File& folder)
{
    return loadAll (folder, curves (tube, "RTD00TP1"), curves (biasTube, "RTD00TP2"));
}
