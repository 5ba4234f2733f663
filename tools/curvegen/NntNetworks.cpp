#include "NntNetworks.h"

#include "modules/amps/nnt/NNTStages.h"

#include <algorithm>
#include <cmath>

namespace NntNetworks
{
namespace
{
using NetworkGains::constant;
using NetworkGains::highPass;
using NetworkGains::lowPass;
using NetworkGains::peak;
using NetworkGains::peakOverKnob;
using NetworkGains::peakOverKnobs;
using NetworkGains::Rational;

// A 1 MOhm pot's logarithmic taper, as the stages compute it.
double audioTaper (float knob)
{
    return (double) ((std::pow (361.0f, knob) - 1.0f) / 360.0f);
}

// Amp B, channel 1: the gain pot's network (470 kOhm, 470 pF, 6.8 nF).
Rational bChannel1Gain (float knob)
{
    const double a = audioTaper (knob), c = 1.0e6 * a, b = 1.0e6 * (1.0 - a);
    constexpr double r = 470.0e3, c1 = 470.0e-12, c2 = 6.8e-9;
    return { { r * c, r * c2 * b * c + r * r * c1 * c, r * r * c1 * c2 * b * c },
             { b * c + 2.0 * r * (b + c), r * (c1 + 2.0 * c2) * b * c + r * r * c1 * (b + c), r * r * c1 * c2 * b * c } };
}

Rational bChannel2Gain (float knob)
{
    const double x = (double) ((std::pow (2.0f, 5.0f * knob) - 1.0f) / 31.0f);
    return { { 0.0, 1034.0 * x, 7.2596106 * x - 7.0312 * x * x, 0.00155319208 * (x - x * x) },
             { 940000.0 + 1.0e6 * x, 8563.823 + 2828.9 * x - 9000.0 * x * x, 0.934407 + 15.3445036 * x - 16.0505 * x * x,
               0.00155319208 * (x - x * x) } };
}

Rational bChannel3Gain (float knob)
{
    const double x = audioTaper (knob);
    return { { 0.0, 0.0, 0.02068 * x - 0.01034 * x * x, 1.034e-5 * (x - x * x) },
             { 3.0 - x * x, 1.947 + 0.47 * x - 0.963 * x * x, 0.010832 + 0.01081 * x - 0.011302 * x * x,
               1.034e-5 * (x - x * x) } };
}

// (5.445^g - 1) / 4.445 and (361^g - 1) / 360: Amp C's gain laws.
double cChannel12Taper (float knob)
{
    return (double) ((std::pow (5.445f, knob) - 1.0f) / 4.445f);
}

Rational cChannel1Gain (float knob)
{
    const double t = cChannel12Taper (knob);
    return { { 0.0, 1.491075e7 * t, 1804.20075 * t },
             { 1.3019e11 + 6.925e10 * t - 6.25e10 * t * t, 2.3258843e8 + 1.2371725e8 * t - 1.1243125e8 * t * t,
               11577.355746 + 6158.16795 * t - 5651.45625 * t * t } };
}

Rational cChannel2Gain (float knob)
{
    const double t = cChannel12Taper (knob);
    return { { 0.0, 437.5 * t }, { 1.0e6 + 2.5e5 * t, 612.5 + 153.125 * t - 109.375 * t * t } };
}

Rational cChannel3Gain (float knob)
{
    const double t = audioTaper (knob);
    return { { 0.0, 4.7e8 * t, 4.7e5 * t - 4.7e5 * t * t },
             { 2.0e12 + 2.0e12 * t - 1.0e12 * t * t, 1.47e9 + 1.47e9 * t - 2.47e9 * t * t, 4.7e5 * t - 4.7e5 * t * t } };
}

const Rational bPreTube1 { { 0.0, 0.09999999999999999, 0.0 }, { 1.0, 0.10100039, 3.9e-8 } };
const Rational bChannel1PreGain { { 0.0, 484.0, 0.3307172, 4.943777344e-05 }, { 1.492e6, 13938.7806, 21.01543093152, 4.943777344e-05 } };
const Rational bPostTube2 { { 0.0, 0.00484 }, { 1.0, 0.01518 } };
const Rational bChannel1PreToneStack { { 0.0, 108.9, 0.30258954, 2.139401484e-05 },
                                       { 43000.0, 1917.333, 5.519158722, 0.000727806761352 } };
const Rational bChannel2PreToneStack { { 0.0, 0.0033, 2.3958e-7 }, { 1.0, 0.042405, 6.115824e-6 } };
const Rational bChannel3PostTube2 { { 0.0, 0.001 }, { 1.0, 0.00147 } };
const Rational bChannel3PostTube4 { { 0.0, 0.0022 }, { 1.0, 0.0242 } };
const Rational bChannel3PostTube5 { { 0.0, 0.000891 }, { 1.0, 0.022891 } };
const Rational bChannel3PreToneStack { { 0.0, 0.001034, 3.4122e-7 }, { 1.0, 0.012174, 8.61322e-6 } };
const Rational bPreTube7 { { 0.0, 0.0, 0.1551 }, { 1.0, 3.4177, 0.1585122 } };
const Rational bPostTube7 { { 0.0, 0.585, 9.945e-6 }, { 1.0, 1.585017, 9.945e-6 } };

const Rational cChannel1PostTube2 { { 0.0, 18.0 }, { 190000.0, 759.0 } };
const Rational cChannel2PostTube2 { { 0.0, 594.0 }, { 900000.0, 1881.0 } };
const Rational cPostTube3 { { 0.0, 0.000594 }, { 1.0, 0.001881 } };
const Rational cPostTube4 { { 580000.0, 14190.0 }, { 1010000.0, 54868.0 } };
const Rational cChannel2PreToneStack { { 1.0, 0.00043 }, { 1.0, 0.00086 } };
const Rational cChannel3PreGain { { 1.0e-6, 5.644e-11 }, { 1.00083e-6, 2.3904e-10 } };
const Rational cChannel3PostTube2 { { 0.0, 0.00048 }, { 1.0, 0.001285 } };
const Rational cChannel3PostTube4 { { 0.0, 0.0033 }, { 1.0, 0.0253 } };
const Rational cChannel3PostTube5 { { 0.0, 0.022 }, { 1.0, 0.044 } };
const Rational cChannel3PostTube6 { { 5.52e5, 14867.215 }, { 1.158e6, 58816.153 } };
const Rational cChannel3PreToneStack { { 1.0, 0.00033 }, { 1.0, 0.00076 } };

// Both power amps: the inverter's filters, and the feedback's high-pass.
const Rational behindInverter = lowPass (12865.0) * highPass (15.39);
const Rational feedbackHighPass = highPass (3.38627);
} // namespace

Rational ampBFeedback (float presence, float resonance)
{
    const double rp = 10000.0 * (1.0 - (1.0 + (double) ((std::pow (81.0f, 1.0f - presence) - 1.0f) * -0.0125f)));
    const double rr = 1.0e6 * (double) ((std::pow (361.0f, resonance) - 1.0f) / 360.0f);
    return { { 0.0, 0.07034016, 9.35524128e-9 * rp + 4.78313088e-10 * rr, 6.3615640704e-17 * rp * rr },
             { 1.0, 0.93352716 + 2.21398e-5 * rr + 1.33e-7 * rp,
               3.6485440992e-4 + 1.5703225968e-8 * rr + 1.2346924128e-7 * rp + 2.9269044e-12 * rp * rr,
               2.481009987456e-12 * rr + 8.39590840704e-16 * rp * rr } };
}

Rational ampCFeedback (float presence, float resonance)
{
    double den[4], num[4];
    NNTDesigns::mark3PresenceResonance (presence, resonance, den, num);
    return { { num, num + 4 }, { den, den + 4 } };
}

AmpB ampB()
{
    const auto channel1 = [] (float g) { return lowPass (12885.0) * bChannel1PreGain * bChannel1Gain (g); };
    const auto channel2 = [] (float g) { return lowPass (12885.0) * highPass (7.234) * bChannel2Gain (g); };
    AmpB b;
    b.toFirst = peak (bPreTube1);
    b.toSecond = std::max (peakOverKnob (channel1), peakOverKnob (channel2));
    b.toThird = peak (lowPass (16000.0) * bPostTube2);
    b.toChannel3Second = peakOverKnob ([] (float g) { return lowPass (12885.0) * bChannel3Gain (g); });
    b.toChannel3Third = peak (lowPass (2522.0) * bChannel3PostTube2 * constant (0.0586875));
    b.toChannel3Fourth = peak (lowPass (16000.0) * highPass (21.922));
    b.toChannel3Fifth = peak (lowPass (4050.0) * bChannel3PostTube4);
    b.toChannel3Sixth = peak (lowPass (4749.0) * bChannel3PostTube5);
    const auto driverInput = constant (toneStack) * bPreTube7;
    b.toDriverFromThird = std::max (peak (lowPass (7368.0) * bChannel1PreToneStack * driverInput),
                                    peak (lowPass (7368.0) * bChannel2PreToneStack * driverInput));
    b.toDriverFromSixth = peak (lowPass (16000.0) * bChannel3PreToneStack * driverInput);
    b.toInverter = peak (lowPass (16000.0) * bPostTube7 * highPass (7.23));
    b.toPowerTubes = peak (behindInverter);
    b.feedback = peakOverKnobs ([] (float p, float r) { return ampBFeedback (p, r) * feedbackHighPass; });
    return b;
}

AmpC ampC()
{
    AmpC c;
    c.toSecond = std::max (peakOverKnob ([] (float g) { return lowPass (16000.0) * cChannel1Gain (g); }),
                           peakOverKnob ([] (float g) { return lowPass (16000.0) * cChannel2Gain (g); }));
    c.toThird = std::max (peak (lowPass (16000.0) * cChannel1PostTube2), peak (lowPass (16000.0) * cChannel2PostTube2));
    c.toFourth = peak (lowPass (8726.0) * cPostTube3);
    c.toFifth = peak (lowPass (16000.0) * cPostTube4);
    c.toZener = peakOverKnob ([] (float g) { return lowPass (12890.0) * cChannel3PreGain * cChannel3Gain (g); });
    c.toChannel3Third = peak (lowPass (16000.0) * cChannel3PostTube2 * constant (0.2));
    c.toChannel3Fourth = peak (lowPass (1665.0) * highPass (21.922));
    c.toChannel3Fifth = peak (lowPass (16000.0) * cChannel3PostTube4);
    c.toChannel3Sixth = peak (lowPass (16000.0) * cChannel3PostTube5);
    const auto powerAmpInput = constant (toneStack) * highPass (7.23);
    c.toInverterFromFourth = peak (lowPass (16000.0) * cPostTube4 * powerAmpInput);
    c.toInverterFromFifth = peak (lowPass (16000.0) * cChannel2PreToneStack * powerAmpInput);
    c.toInverterFromSixth = peak (lowPass (16000.0) * cChannel3PostTube6 * cChannel3PreToneStack * powerAmpInput);
    c.toPowerTubes = peak (behindInverter);
    c.feedback = peakOverKnobs ([] (float p, float r) { return ampCFeedback (p, r) * feedbackHighPass; });
    return c;
}
} // namespace NntNetworks
