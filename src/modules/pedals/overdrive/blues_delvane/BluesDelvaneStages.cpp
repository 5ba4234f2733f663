/*
 * Turns circuit type and knob positions into the analog polynomials of the chain's third-order
 * stages. A setter stores a value; the stage's calc then finds the component row of its type,
 * design expands the network into den and num, and the result goes to the filter. The type travels
 * twice: setType and calcType serve the filter networks, while setLiveType switches the output
 * factor, the diode curve and the second corner. Both must be called for a complete change of
 * type.
 */
#include "modules/pedals/overdrive/blues_delvane/BluesDelvaneStages.h"

#include "dsp/core/DspCommon.h"
#include "modules/frame/ChainWalk.h"
#include "modules/frame/StageLaws.h"

#include <cmath>

QORBIT_CHAIN_FORMS (OversampledChain<BluesDelvaneAllStages>)

namespace BluesDelvaneCircuit
{
namespace
{
constexpr double kOhm = 1.0e3, MOhm = 1.0e6, uF = 1.0e-6, nF = 1.0e-9, pF = 1.0e-12;

// Indexed by type. If types grows without a new entry here, the added element is 0 and that type
// plays silent; each component table also needs the new type's bit in one of its rows.
constexpr std::array<double, types> factors { 0.901571, 0.74131, 0.944061, 0.716143, 0.568853,
                                              0.562341, 1.64059,  2.570396, 2.041738, 1.584893 };

// The sets of each table cover types 0 to 9 once each: here typeSet ({ 8, 9 }) is 0x300, so type 9
// finds bit 9 in the third row. A type left out of every set would quietly get the first row.
const std::array<BluesDelvaneToneStackComponents, 3> toneStackRows { {
    { typeSet ({ 0, 2, 3, 4, 5, 6, 7 }), 15 * kOhm, 1 * MOhm, 330 * kOhm, 100 * kOhm, 47 * nF, 100 * nF, 220 * pF },
    { typeSet ({ 1 }), 14.89 * kOhm, 6.48 * kOhm, 342 * kOhm, 100 * kOhm, 46 * nF, 2.6 * uF, 220 * pF },
    { typeSet ({ 8, 9 }), 15 * kOhm, 1 * MOhm, 332 * kOhm, 100 * kOhm, 47 * nF, 150 * nF, 220 * pF },
} };

const std::array<BluesDelvaneToneLevelComponents, 8> toneLevelRows { {
    { typeSet ({ 0, 2 }), 5.6 * kOhm, 10 * kOhm, 18 * nF, 6.8 * nF, 5.6 * nF, 18 * nF },
    { typeSet ({ 1 }), 5.6 * kOhm, 10 * kOhm, 18 * nF, 6.8 * nF, 10.3 * nF, 40 * nF },
    { typeSet ({ 3 }), 5.6 * kOhm, 10 * kOhm, 18 * nF, 6.8 * nF, 5.6 * nF, 33 * nF },
    { typeSet ({ 4 }), 5.6 * kOhm, 10 * kOhm, 18 * nF, 6.8 * nF, 5.6 * nF, 101 * nF },
    { typeSet ({ 5 }), 5.6 * kOhm, 10 * kOhm, 18 * nF, 6.8 * nF, 5.6 * nF, 115 * nF },
    { typeSet ({ 6 }), 5.6 * kOhm, 10 * kOhm, 47 * nF, 10 * nF, 10 * nF, 18 * nF },
    { typeSet ({ 7 }), 5.6 * kOhm, 10 * kOhm, 100 * nF, 6.8 * nF, 5.6 * nF, 18 * nF },
    { typeSet ({ 8, 9 }), 57.6 * kOhm, 100 * kOhm, 18 * nF, 680 * pF, 470 * pF, 18 * nF },
} };

const std::array<BluesDelvanePostComponents, 5> postRows { {
    { typeSet ({ 0, 3, 4, 5, 6, 7 }), 6800, 1137.93, 5400, 470 * kOhm, 3.3 * nF, 56 * nF, 55 * nF },
    { typeSet ({ 1 }), 6800, 790.53, 4800, 470 * kOhm, 2.2 * nF, 56 * nF, 68 * nF },
    { typeSet ({ 2 }), 6800, 790.53, 4800, 470 * kOhm, 6 * nF, 56 * nF, 68 * nF },
    { typeSet ({ 8 }), 595, 1500, 1, 2.2 * MOhm, 1 * pF, 860 * nF, 580 * pF },
    { typeSet ({ 9 }), 1400, 1500, 1, 3.1 * MOhm, 1 * pF, 595 * nF, 580 * pF },
} };
} // namespace

const BluesDelvaneGainRows firstGainRows { {
    { typeSet ({ 0, 1, 3, 4, 5, 6, 7 }), 1500, 154 * nF, 22 * kOhm, 250 * kOhm, 47 * pF, 220 * pF, 1 * MOhm },
    { typeSet ({ 2 }), 680, 367 * nF, 10 * kOhm, 100 * kOhm, 280 * pF, 1 * pF, 1 * MOhm },
    { typeSet ({ 8, 9 }), 1100, 154 * nF, 22 * kOhm, 250 * kOhm, 44 * pF, 170 * pF, 1 * MOhm },
} };

const BluesDelvaneGainRows secondGainRows { {
    { typeSet ({ 0, 1, 3, 4, 5, 6, 7 }), 2200, 1.025 * uF, 33 * kOhm, 250 * kOhm, 106 * pF, 1.5 * nF, 1.4 * MOhm },
    { typeSet ({ 2 }), 1000, 2.42 * uF, 15 * kOhm, 100 * kOhm, 500 * pF, 1 * pF, 10 * MOhm },
    { typeSet ({ 8, 9 }), 2210, 1.025 * uF, 32.4 * kOhm, 250 * kOhm, 106 * pF, 1.5 * nF, 1.45 * MOhm },
} };

const BluesDelvaneGainComponents& gainComponentsOf (const BluesDelvaneGainRows& rows, int type)
{
    return rowFor (rows, type);
}

// Both laws run from 0 to 1 but bend differently: at half gain type 5 gives (4 - 1) / 15 = 0.2,
// and the common audio law gives (9 - 1) / 80 = 0.1.
double gainTaper (int type, double gain)
{
    if (type == 5)
        return (std::exp2 (4.0 * gain) - 1.0) / 15.0;
    return StageLaws::audioTaperDouble (gain);
}

// The divisor is the base less 1, which pins the ends at 0 and 1; change one constant and the
// other must follow. Half travel gives about 0.401.
double toneTaper (double tone)
{
    return (std::pow (2.231335626, tone) - 1.0) / 1.231335626;
}

double levelTaper (double level)
{
    return StageLaws::audioTaperDouble (level);
}

double outputFactor (int type)
{
    return type >= 0 && type < types ? factors[(size_t) type] : 1.0;
}

double secondCornerHz (int type)
{
    return type == 1 ? 1.557 : 72.343;
}
} // namespace BluesDelvaneCircuit

// Zf is (n0 + n1 s) / (1 + d1 s + d2 s^2), and Zg is (1 + t s) / (Ce s). So den is (1 + t s)(1 +
// d1 s + d2 s^2), and num is den plus Ce s (n0 + n1 s). The first and last coefficients agree,
// which keeps the gain at 1 at DC and at the top for any pot setting. Nothing is divided by rp, so
// a pot at 0 ohms is valid.
void BluesDelvaneGainStage::design (const BluesDelvaneGainComponents& c, double rp, double* den, double* num)
{
    const double products = rp * c.rb + c.rs * c.rb + c.rs * rp;
    const double d1 = c.cb * c.rb + c.cb * rp + c.cf * rp + c.cf * c.rs, d2 = c.cf * c.cb * products;
    const double n0 = c.rs + rp, n1 = c.cb * products;
    const double t = c.re * c.ce;
    den[0] = 1.0;
    den[1] = d1 + t;
    den[2] = d2 + t * d1;
    den[3] = t * d2;
    num[0] = den[0];
    num[1] = den[1] + c.ce * n0;
    num[2] = den[2] + c.ce * n1;
    num[3] = den[3];
}

void BluesDelvaneGainStage::calc()
{
    const auto& c = BluesDelvaneCircuit::gainComponentsOf (rows, type);
    double den[4], num[4];
    // The taper is scaled by the row's pot: type 5 at half gain puts 0.2 x 250 kOhm = 50 kOhm into
    // the feedback path.
    design (c, BluesDelvaneCircuit::gainTaper (type, gain) * c.potOhms, den, num);
    StageLaws::setAnalog (*this, den, num, order);
}

const BluesDelvaneToneStackComponents& BluesDelvaneToneStackStage::componentsOf (int type)
{
    return BluesDelvaneCircuit::rowFor (BluesDelvaneCircuit::toneStackRows, type);
}

// The zero num[0] blocks DC. At the top the gain settles at num[3] / den[3] = r1 (r3 + r4) / (r1
// (r3 + r4) + r3 r4); for type 0 that is 6450 / 39450, about 0.16.
void BluesDelvaneToneStackStage::design (const BluesDelvaneToneStackComponents& c, double* den, double* num)
{
    const double r1 = c.r1, r2 = c.r2, r3 = c.r3, r4 = c.r4, c1 = c.c1, c2 = c.c2, c3 = c.c3;
    den[0] = 1.0;
    den[1] = (r1 + r4) * c1 + (r1 + r2 + r4) * c2 + (r1 + r2 + r3) * c3;
    den[2] = r2 * (r1 + r4) * c1 * c2 + (r4 * (r1 + r2 + r3) + r1 * (r2 + r3)) * c1 * c3
             + (r4 * (r1 + r2 + r3) + r3 * (r1 + r2)) * c2 * c3;
    den[3] = r2 * (r1 * r3 + r1 * r4 + r3 * r4) * c1 * c2 * c3;
    num[0] = 0.0;
    num[1] = r1 * c1 + (r1 + r2) * (c2 + c3);
    num[2] = r1 * r2 * c1 * c2 + (r4 * (r1 + r2) + r1 * (r2 + r3)) * c1 * c3 + (r1 + r2) * (r3 + r4) * c2 * c3;
    num[3] = r1 * r2 * (r3 + r4) * c1 * c2 * c3;
}

void BluesDelvaneToneStackStage::calc()
{
    double den[4], num[4];
    design (componentsOf (type), den, num);
    StageLaws::setAnalog (*this, den, num, order);
}

const BluesDelvaneToneLevelComponents& BluesDelvaneToneLevelStage::componentsOf (int type)
{
    return BluesDelvaneCircuit::rowFor (BluesDelvaneCircuit::toneLevelRows, type);
}

// Every numerator term carries la, so a level leg of 0 ohms makes the whole numerator 0. The legs
// appear only in products and sums, so either pot may stand at an end without a division by zero.
void BluesDelvaneToneLevelStage::design (const BluesDelvaneToneLevelComponents& c, double rta, double rtb, double la,
                                         double lb, double* den, double* num)
{
    const double rt = c.rt, c4 = c.c4, c5 = c.c5, c6 = c.c6, c7 = c.c7;
    const double l = la + lb, t = rta + rtb, c56 = c5 + c6;
    den[0] = 1.0;
    den[1] = l * (c4 + c7) + rta * c4 + rtb * c7 + rt * (c5 + c6 + c7);
    den[2] = c4 * c7 * (t * l + rta * rtb + rt * l + rt * rta) + rt * l * (c4 + c7) * c56 + rt * rtb * c7 * c56
             + rt * rta * c4 * c56;
    den[3] = rt * c4 * c7 * c56 * (t * l + rta * rtb);
    // La C7 s (1 + Rta C4 s)(1 + Rt C5 s).
    const double k = la * c7, p = rta * c4, q = rt * c5;
    num[0] = 0.0;
    num[1] = k;
    num[2] = k * (p + q);
    num[3] = k * p * q;
}

void BluesDelvaneToneLevelStage::calc()
{
    const auto& c = componentsOf (type);
    // Tapered positions split each pot into two legs that add up to its full value: tone 0.5 on a
    // 10 kOhm pot gives about 4.01 and 5.99 kOhm.
    const double b = BluesDelvaneCircuit::toneTaper (tone), l = BluesDelvaneCircuit::levelTaper (level);
    double den[4], num[4];
    design (c, b * c.toneOhms, (1.0 - b) * c.toneOhms, l * levelOhms, (1.0 - l) * levelOhms, den, num);
    StageLaws::setAnalog (*this, den, num, order);
}

const BluesDelvanePostComponents& BluesDelvanePostToneLevelStage::componentsOf (int type)
{
    return BluesDelvaneCircuit::rowFor (BluesDelvaneCircuit::postRows, type);
}

// The denominator is the product (1 + p s)(1 + q1 s + q2 s^2). The numerator adds terms in s and
// s^2 alone, so the network changes the middle of the band and leaves both ends at unity.
void BluesDelvanePostToneLevelStage::design (const BluesDelvanePostComponents& c, double* den, double* num)
{
    const double p = c.r5 * c.c8;
    const double q1 = c.r6 * c.c9 + c.r6 * c.c10 + c.r7 * c.c10, q2 = c.r6 * c.c9 * c.c10 * (c.r7 + c.r8);
    den[0] = 1.0;
    den[1] = p + q1;
    den[2] = q2 + p * q1;
    den[3] = p * q2;
    // + R5 C9 s (1 + C10 (R6 + R7) s).
    const double m = c.r5 * c.c9;
    num[0] = den[0];
    num[1] = den[1] + m;
    num[2] = den[2] + m * c.c10 * (c.r6 + c.r7);
    num[3] = den[3];
}

// As designed: the 1 pF of types 8 and 9 puts the network's own highest pole
// near 270 MHz, beyond the law's leak pole, which would move it away from
// the zero beside it; the network is strictly stable as it stands.
void BluesDelvanePostToneLevelStage::calc()
{
    double den[4], num[4];
    design (componentsOf (type), den, num);
    setCoeffs (den, num);
}

void BluesDelvaneAllStages::setType (int t)
{
    type = t;
    gainStage1.setType (t);
    toneStack.setType (t);
    gainStage2.setType (t);
    toneLevel.setType (t);
    post.setType (t);
}

void BluesDelvaneAllStages::setGain (float g)
{
    gain = g;
    gainStage1.setGain ((double) g);
    gainStage2.setGain ((double) g);
}

void BluesDelvaneAllStages::setTone (float t)
{
    tone = t;
    toneLevel.setTone ((double) t);
}

void BluesDelvaneAllStages::setLevel (float l)
{
    level = l;
    toneLevel.setLevel ((double) l);
}

// Every filter network has a row per type, so all five are recomputed; the knob paths below redo
// just the stages that their pots enter.
void BluesDelvaneAllStages::calcType()
{
    gainStage1.calc();
    gainStage2.calc();
    toneStack.calc();
    toneLevel.calc();
    post.calc();
}

void BluesDelvaneAllStages::calcGain()
{
    gainStage1.calc();
    gainStage2.calc();
}

// Tone and level sit in one network and share its polynomials, so a move of either pot needs this
// one calc.
void BluesDelvaneAllStages::calcToneLevel()
{
    toneLevel.calc();
}

// The comparison must read liveType before it is overwritten. Only type 1 has a different second
// corner, so going from 0 to 1 moves pole2 from 72.343 to 1.557 Hz, while going from 0 to 2 leaves
// the filter alone.
void BluesDelvaneAllStages::setLiveType (int t)
{
    factor = BluesDelvaneCircuit::outputFactor (t);
    diodes.choose (t);
    if (BluesDelvaneCircuit::secondCornerHz (t) != BluesDelvaneCircuit::secondCornerHz (liveType))
    {
        liveType = t;
        setCorner (pole2, BluesDelvaneCircuit::secondCornerHz (t));
        pole2.calc();
    }
    liveType = t;
}

// Hands the stored values to the stages again without computing coefficients; a calc has to follow
// before they take effect.
void BluesDelvaneAllStages::sendValues()
{
    setType (type);
    setGain (gain);
    setTone (tone);
    setLevel (level);
}

// The corner is designed for the pole's own sample rate, so that rate must be set first, and a
// change of rate calls for setting the corner again.
void BluesDelvaneAllStages::setCorner (OnePole& pole, double hz)
{
    pole.setFrequency ((float) dsp::designFrequency (hz, (double) pole.getSampleRate()));
}

void BluesDelvaneAllStages::fixedSetup()
{
    using namespace BluesDelvaneCircuit;
    setCorner (pole1, firstCornerHz);
    // Uses the type being played, not the one last stored by setType, so a rebuild stays in step
    // with the test in setLiveType.
    setCorner (pole2, secondCornerHz (liveType));
    setCorner (pole3, thirdCornerHz);
    setCorner (pole4, lowPassHz);
    setCorner (pole5, fifthCornerHz);
}

QORBIT_CHAIN_OBJECT (BluesDelvaneAllStages)
