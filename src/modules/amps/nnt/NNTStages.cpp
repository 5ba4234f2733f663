/*
 * Turns knob values into the s-domain coefficients of the NNT networks. A knob passes through its
 * taper, if it has one, to a share of the pot's travel; the share or the leg resistances made from
 * it then go into a coefficient table, a CircuitForms polynomial or polynomials written out here.
 * The tone stack and presence templates in the header take these functions as design parameters,
 * pass in zeroed arrays of order + 1 and give the result to StageLaws::setAnalog. Nothing is kept
 * between calls. Shares must stay in 0 to 1, or a leg turns negative.
 */
#include "modules/amps/nnt/NNTStages.h"

#include "modules/amps/nnt/NNTCircuitForms.h"

#include <cmath>

namespace NNTDesigns
{
namespace
{
// A coefficient as c + cx x + cy y + cxy x y of two leg resistances.
struct Terms
{
    double c, x, y, xy;
};

// N is the order plus 1, deduced from the tables, so both need the same length and a and b need
// room for N values. x and y must come in the tables' order: lower then upper leg for gain,
// Presence then Resonance for feedback.
template <int N>
void evaluate (const Terms (&den)[N], const Terms (&num)[N], double x, double y, double* a, double* b)
{
    for (int k = 0; k < N; ++k)
    {
        a[k] = den[k].c + den[k].x * x + den[k].y * y + den[k].xy * x * y;
        b[k] = num[k].c + num[k].x * x + num[k].y * y + num[k].xy * x * y;
    }
}

// Rl and Ru of the gain pots.
constexpr Terms ch1Den[6] { { 1.0, 0.0, 0.0, 0.0 },
                            { 0.0368369, 1.22e-7, 1.2218e-7, 0.0 },
                            { 1.36165153e-4, 3.3926218e-9, 3.399252442e-9, 2.196e-17 },
                            { 3.00738477e-8, 8.23650466e-13, 8.481601935e-13, 6.10671924e-19 },
                            { 0.0, 5.1173694e-18, 1.053066199e-17, 1.482570839e-22 },
                            { 0.0, 0.0, 0.0, 9.21126492e-28 } };
// Each nonzero entry has the lower leg as a factor, so Gain 0 is silent. The s^5 term is the same
// in both tables and needs both legs: at 500 kOhm each it is 9.21126492e-28 * 2.5e11 = 2.30e-16,
// and at either end of the pot it is 0 and the order drops to 4.
constexpr Terms ch1Num[6] { { 0.0, 0.0, 0.0, 0.0 },
                            { 0.0, 2.2e-8, 0.0, 0.0 },
                            { 0.0, 9.89318e-11, 0.0, 3.96e-18 },
                            { 0.0, 5.2526166e-14, 0.0, 1.7807724e-20 },
                            { 0.0, 5.1173694e-18, 0.0, 9.45470988e-24 },
                            { 0.0, 0.0, 0.0, 9.21126492e-28 } };
// The x and xy columns reappear unchanged in ch2Num, so the two tables have to be edited together.
constexpr Terms ch2Den[5] { { 1.0, 0.0, 0.0, 0.0 },
                            { 0.071904, 2.2e-8, 2.218e-8, 0.0 },
                            { 4.598198e-5, 3.3088e-11, 4.603072e-11, 3.96e-18 },
                            { 0.0, 1.069156e-14, 1.89683164e-14, 5.95584e-21 },
                            { 0.0, 0.0, 0.0, 1.9244808e-24 } };
constexpr Terms ch2Num[5] { { 0.0, 0.0, 0.0, 0.0 },
                            { 0.0, 2.2e-8, 0.0, 0.0 },
                            { 0.0, 3.3088e-11, 0.0, 3.96e-18 },
                            { 0.0, 1.069156e-14, 0.0, 5.95584e-21 },
                            { 0.0, 0.0, 0.0, 1.9244808e-24 } };
// On a scale of 1e12 where the tables above start from 1. Only the ratio of den to num counts, so
// the scale is free as long as both tables share it.
constexpr Terms ch3Den[4] { { 1e12, 1e6, 2e6, 1.0 },
                            { 1.1374e10, 33374.0, 45748.0, 0.034374 },
                            { 0.0, 22.748, 34.122, 5.6122e-5 },
                            { 0.0, 0.0, 0.0, 2.2748e-8 } };
constexpr Terms ch3Num[4] { { 0.0, 0.0, 0.0, 0.0 },
                            { 0.0, 22000.0, 0.0, 0.022 },
                            { 0.0, 22.748, 0.0, 4.4748e-5 },
                            { 0.0, 0.0, 0.0, 2.2748e-8 } };

// Rp and Rr of the feedback network.
constexpr Terms presenceDen[4] { { 1.0, 0.0, 0.0, 0.0 },
                                 { 0.93352716, 1.33e-7, 2.21398e-5, 0.0 },
                                 { 3.648544099e-4, 1.2346924128e-7, 1.5703225968e-8, 2.9269044e-12 },
                                 { 0.0, 0.0, 2.481009987456e-12, 8.39590840704e-16 } };
// Amp B keeps its own digits of a2's constant.
constexpr Terms bPresenceDen[4] { presenceDen[0],
                                  presenceDen[1],
                                  { 3.6485440992e-4, presenceDen[2].x, presenceDen[2].y, presenceDen[2].xy },
                                  presenceDen[3] };
// Amps A and B both use this table. With no constant term it passes no DC, and the s^3 term is 0
// as soon as either resistance is.
constexpr Terms presenceNum[4] { { 0.0, 0.0, 0.0, 0.0 },
                                 { 0.07034016, 0.0, 0.0, 0.0 },
                                 { 0.0, 9.35524128e-9, 4.78313088e-10, 0.0 },
                                 { 0.0, 0.0, 0.0, 6.3615640704e-17 } };

// Amp C's feedback network in Rp and Rr, not normalised.
constexpr Terms cPresenceDen[4] { { 14700.0, 0.0, 0.0, 0.0 },
                                  { 136472.392, 0.0019992, 3.23409996, 0.0 },
                                  { 54.84336, 0.018559376, 0.0023342522656, 4.3983759456e-7 },
                                  { 0.0, 0.0, 3.72934848e-7, 1.262037568e-10 } };
constexpr Terms cPresenceNum[4] { { 0.0, 0.0, 0.0, 0.0 },
                                  { 10340.0, 0.0, 0.0, 0.0 },
                                  { 0.0, 0.00140624, 7.0312e-5, 0.0 },
                                  { 0.0, 0.0, 0.0, 9.562432e-12 } };

// Splits a 1 MOhm pot at the wiper: a share of 0.25 gives 250 kOhm below and 750 kOhm above. The
// share is widened before the subtraction, so a share of 1 leaves exactly 0 above.
GainLegs legsOf (float share)
{
    return { (double) share * 1.0e6, (1.0 - (double) share) * 1.0e6 };
}

// NNT Amp B's gain networks: R 470 kOhm, C1 470 pF, C2 6.8 nF, C3 2.2 nF.
constexpr double gainR = 470.0e3, gainC1 = 470.0e-12, gainC2 = 6.8e-9, gainC3 = 2.2e-9;

// The tone stack of channels 1 and 2 on its pot positions and master leg.
void bToneStack (float low, float mid, float high, double masterLower, double* den, double* num)
{
    // The list goes by position and each field is a double, so a swapped pair would compile
    // unnoticed. Mid at 0.25 gives 6250 Ohm below the wiper and 18750 above.
    const CircuitForms::NNTBTSMasterLegs legs {
        1.0e6 * (double) StageLaws::base361Taper (low),
        25000.0 * (double) mid,
        25000.0 * (1.0 - (double) mid),
        250000.0 * (double) high,
        250000.0 * (1.0 - (double) high),
        masterLower,
    };
    CircuitForms::nntBTSMaster (legs, den, num);
}

// (2.2313356^x - 1) / 1.2313356; the two constants are single-precision
// values.
float base22313Taper (float x)
{
    // The divisor is the base less 1, so 0 maps to 0 and 1 to 1. Halfway, 2.2313^0.5 = 1.4938
    // gives a share of 0.401.
    return (std::pow (2.2313356399536133f, x) - 1.0f) / 1.2313356399536133f;
}

// (9^x - 1) / 8 in single precision.
float base9Taper (float x)
{
    // Halfway the share is (3 - 1) / 8 = 0.25.
    return (std::pow (9.0f, x) - 1.0f) * 0.125f;
}

// The inner law bends the knob and the outer one works on its result, so the nesting order is part
// of the curve.
float cCh1Master (float x)
{
    return StageLaws::audioTaper (StageLaws::base5445Taper (x));
}

float cCh2Master (float x)
{
    return StageLaws::base361Taper (base22313Taper (x));
}

float cCh3Master (float x)
{
    return StageLaws::audioTaper (base9Taper (x));
}
} // namespace

// The laws sit in the rows as function pointers, so cToneStackMaster needs no switch on the
// channel. A const at namespace scope has internal linkage unless declared extern first, so the
// header must stay included above.
const NNTCToneStackRow cCh1ToneStack { 100.0e3, 250.0e-12, 100.0e-9, 22.0e-9, 250.0e3, StageLaws::base32Taper, cCh1Master };
const NNTCToneStackRow cCh2ToneStack { 47.0e3, 470.0e-12, 100.0e-9, 22.0e-9, 250.0e3, StageLaws::base32Taper, cCh2Master };
const NNTCToneStackRow cCh3ToneStack { 47.0e3, 470.0e-12, 22.0e-9, 22.0e-9, 1.0e6, StageLaws::base361Taper, cCh3Master };

// The second law lowers the share again between the ends: 0.5 out of the 361 law becomes 0.401.
GainLegs aCh1GainLegs (float gain)
{
    return legsOf (base22313Taper (StageLaws::base361Taper (gain)));
}

// Amp B's channel 1 takes its legs from here too, so a new law would change both amps.
GainLegs aGainLegs (float gain)
{
    return legsOf (StageLaws::base361Taper (gain));
}

void aCh1Gain (float gain, double* den, double* num)
{
    const auto r = aCh1GainLegs (gain);
    evaluate (ch1Den, ch1Num, r.lower, r.upper, den, num);
}

void aCh2Gain (float gain, double* den, double* num)
{
    const auto r = aGainLegs (gain);
    evaluate (ch2Den, ch2Num, r.lower, r.upper, den, num);
}

// At Gain 1 the legs are 1 MOhm and 0. The constant is then 1e12 + 1e6 * 1e6 = 2e12, the s^3 terms
// vanish and the s^2 terms are equal at 2.2748e7, so the highs pass at unity.
void aCh3Gain (float gain, double* den, double* num)
{
    const auto r = aGainLegs (gain);
    evaluate (ch3Den, ch3Num, r.lower, r.upper, den, num);
}

// A knob at 0.5 is already down to 0.25 when the 361 law gets it.
double masterLeg (float master)
{
    return 1.0e6 * (double) StageLaws::base361Taper (base9Taper (master));
}

void aToneStackMaster (float low, float mid, float high, float master, double* den, double* num)
{
    const CircuitForms::NNTTSMasterLegs legs {
        1.0e6 * (double) StageLaws::base361Taper (low),
        50000.0 * (double) mid,
        50000.0 * (1.0 - (double) mid),
        250000.0 * (double) high,
        250000.0 * (1.0 - (double) high),
        masterLeg (master),
    };
    CircuitForms::nntTSMaster (legs, den, num);
}

double presenceLeg (float presence)
{
    const float a = StageLaws::reverseAudioTaper (presence);
    return (1.0 - (double) a) * 1.0e4;
}

double resonanceLeg (float resonance)
{
    return 1.0e6 * (double) StageLaws::base361Taper (resonance);
}

// At Presence 0 and Resonance 1 the legs are 10 kOhm and 1 MOhm. The s^3 terms are then 2.48e-6 +
// 8.40e-6 = 1.09e-5 below and 6.36e-7 above, so the highs settle near 0.058.
void aPresenceResonance (float presence, float resonance, double* den, double* num)
{
    evaluate (presenceDen, presenceNum, presenceLeg (presence), resonanceLeg (resonance), den, num);
}

void bPresenceResonance (float presence, float resonance, double* den, double* num)
{
    evaluate (bPresenceDen, presenceNum, presenceLeg (presence), resonanceLeg (resonance), den, num);
}

void bCh1Gain (float gain, double* den, double* num)
{
    // The binding goes by position: c is the lower leg, b the upper.
    const auto [c, b] = aGainLegs (gain);
    constexpr double r = gainR, c1 = gainC1, c2 = gainC2;
    // At Gain 1, c is 1 MOhm and b is 0, so the DC gain is r c / (2 r c) = 0.5. The product b c is
    // 0 at both ends of the pot, where the order drops from 2 to 1.
    num[0] = r * c;
    num[1] = r * c2 * b * c + r * r * c1 * c;
    num[2] = r * r * c1 * c2 * b * c;
    den[0] = b * c + 2.0 * r * (b + c);
    den[1] = r * (c1 + 2.0 * c2) * b * c + r * r * c1 * (b + c);
    den[2] = r * r * c1 * c2 * b * c;
}

void bCh2Gain (float gain, double* den, double* num)
{
    const auto [c, b] = legsOf (StageLaws::base32Taper (gain));
    constexpr double r = gainR, c1 = gainC1, c2 = gainC2, c3 = gainC3;
    // Unlike bCh1Gain this passes no DC, and each further numerator term carries c3. The s^3 terms
    // are one product in both polynomials, so they vanish together when either leg is 0.
    num[0] = 0.0;
    num[1] = r * c3 * c;
    num[2] = r * c2 * c3 * b * c + r * r * c1 * c3 * c;
    num[3] = r * r * c1 * c2 * c3 * b * c;
    den[0] = c + 2.0 * r;
    den[1] = (c2 + c3) * b * c + r * (c1 + 2.0 * c3) * c + 2.0 * r * (c2 + c3) * b + c1 * r * r;
    den[2] = r * (c1 * c2 + c1 * c3 + 2.0 * c2 * c3) * b * c + r * r * c1 * c3 * c + r * r * (c1 * c2 + c1 * c3) * b;
    den[3] = r * r * c1 * c2 * c3 * b * c;
}

double bCh1MasterLeg (float master)
{
    return 1.0e6 * (double) StageLaws::base361Taper (StageLaws::base32Taper (master));
}

// Here the 361 law works first and the audio taper last, where bCh1MasterLeg ends on the 361 law.
double bCh2MasterLeg (float master)
{
    return 1.0e6 * (double) StageLaws::audioTaper (StageLaws::base361Taper (master));
}

void bCh1ToneStackMaster (float low, float mid, float high, float master, double* den, double* num)
{
    bToneStack (low, mid, high, bCh1MasterLeg (master), den, num);
}

void bCh2ToneStackMaster (float low, float mid, float high, float master, double* den, double* num)
{
    bToneStack (low, mid, high, bCh2MasterLeg (master), den, num);
}

double cResonanceLeg (float resonance)
{
    return 1.0e6 * (double) StageLaws::audioTaper (resonance);
}

void cPresenceResonance (float presence, float resonance, double* den, double* num)
{
    evaluate (cPresenceDen, cPresenceNum, presenceLeg (presence), cResonanceLeg (resonance), den, num);
}

void cToneStackMaster (const NNTCToneStackRow& row, float low, float mid, float high, float master, double* den,
                       double* num)
{
    // The stack: Q its determinant, N/Q its voltage at the treble wiper, P/Q
    // its impedance there (input grounded).
    const double r1 = row.r1, c1 = row.c1, c2 = row.c2, c3 = row.c3;
    // In these names u marks the leg above the wiper and l the leg below. Treble and mid are
    // linear; bass and master go through the row's laws.
    const double tu = (1.0 - (double) high) * 250.0e3, tl = (double) high * 250.0e3;
    const double b = (double) row.bass (low) * row.rb;
    const double mu = (1.0 - (double) mid) * 25.0e3, ml = (double) mid * 25.0e3;
    const double m = (double) row.master (master);
    const double vu = (1.0 - m) * 1.0e6, vl = m * 1.0e6, load = 10.0e6;

    // All three arrays ascend in powers of s and add only products of resistances and
    // capacitances, so no digits are lost to cancelling. Each s^3 term holds b or mu, which is why
    // Bass 0 with Mid 1 takes the order to 2 in q, n and p alike.
    const double q[4] {
        1.0,
        c1 * (tu + tl + b + mu + ml) + c2 * (r1 + b + mu + ml) + c3 * (r1 + ml),
        c1 * c2 * (r1 * tu + r1 * tl + r1 * b + r1 * mu + r1 * ml + tu * b + tu * mu + tu * ml + tl * b + tl * mu + tl * ml)
            + c1 * c3 * (r1 * tu + r1 * tl + r1 * b + r1 * mu + r1 * ml + tu * ml + tl * ml + b * ml + mu * ml)
            + c2 * c3 * (r1 * b + r1 * mu + b * ml + mu * ml),
        c1 * c2 * c3
            * (r1 * tu * b + r1 * tu * mu + r1 * tl * b + r1 * tl * mu + r1 * b * ml + r1 * mu * ml + tu * b * ml
               + tu * mu * ml + tl * b * ml + tl * mu * ml),
    };
    // The zero constant keeps DC out. Each term here also stands in q, a check to repeat after an
    // edit to either.
    const double n[4] {
        0.0,
        c1 * (tl + b + mu + ml) + c2 * (b + mu + ml) + c3 * ml,
        c1 * c2 * (r1 * tl + r1 * b + r1 * mu + r1 * ml + tu * b + tu * mu + tu * ml + tl * b + tl * mu + tl * ml)
            + c1 * c3 * (r1 * tl + r1 * b + r1 * mu + r1 * ml + tu * ml + tl * ml + b * ml + mu * ml)
            + c2 * c3 * (b * ml + mu * ml),
        c1 * c2 * c3
            * (r1 * tl * b + r1 * tl * mu + r1 * b * ml + r1 * mu * ml + tu * b * ml + tu * mu * ml + tl * b * ml
               + tl * mu * ml),
    };
    // An impedance, so each term has one more resistance factor than q's at the same power. At DC
    // it is the lower treble leg, bass and mid in series to ground.
    const double p[4] {
        tl + b + mu + ml,
        c1 * (tu * tl + tu * b + tu * mu + tu * ml) + c2 * (r1 * tl + r1 * b + r1 * mu + r1 * ml + tl * b + tl * mu + tl * ml)
            + c3 * (r1 * tl + r1 * b + r1 * mu + r1 * ml + tl * ml + b * ml + mu * ml),
        c1 * c2 * (r1 * tu * tl + r1 * tu * b + r1 * tu * mu + r1 * tu * ml + tu * tl * b + tu * tl * mu + tu * tl * ml)
            + c1 * c3 * (r1 * tu * tl + r1 * tu * b + r1 * tu * mu + r1 * tu * ml + tu * tl * ml + tu * b * ml + tu * mu * ml)
            + c2 * c3 * (r1 * tl * b + r1 * tl * mu + r1 * b * ml + r1 * mu * ml + tl * b * ml + tl * mu * ml),
        c1 * c2 * c3
            * (r1 * tu * tl * b + r1 * tu * tl * mu + r1 * tu * b * ml + r1 * tu * mu * ml + tu * tl * b * ml
               + tu * tl * mu * ml),
    };
    // Loaded by the master's upper leg, then its lower leg beside the load.
    for (int k = 0; k < 4; ++k)
    {
        // With K = vl load / (vl + load), H = (N/Q) K / (P/Q + vu + K). Multiplying above and
        // below by Q (vl + load) clears the fractions, so Master 0 gives a zero numerator without
        // a division by zero. At full master K is 1e13 / 1.1e7 = 909 kOhm.
        den[k] = (p[k] + vu * q[k]) * (vl + load) + vl * load * q[k];
        num[k] = vl * load * n[k];
    }
}

// Binds the row, since ToneMasterDesign has room for the knobs and the two arrays only.
void cCh1ToneStackMaster (float low, float mid, float high, float master, double* den, double* num)
{
    cToneStackMaster (cCh1ToneStack, low, mid, high, master, den, num);
}

void cCh2ToneStackMaster (float low, float mid, float high, float master, double* den, double* num)
{
    cToneStackMaster (cCh2ToneStack, low, mid, high, master, den, num);
}

void cCh3ToneStackMaster (float low, float mid, float high, float master, double* den, double* num)
{
    cToneStackMaster (cCh3ToneStack, low, mid, high, master, den, num);
}
} // namespace NNTDesigns

// NNT Amp C's Gain networks.
namespace NNTDesigns
{
// The numerator is 0 at t = 0, while the denominator keeps its full order across the travel: its
// constant goes from 1.3019e11 at t = 0 to 1.3694e11 at t = 1.
void cCh1Gain (float gain, double* den, double* num)
{
    const double t = (double) StageLaws::base5445Taper (gain);
    den[0] = 1.3019e11 + 6.925e10 * t - 6.25e10 * t * t;
    den[1] = 2.3258843e8 + 1.2371725e8 * t - 1.1243125e8 * t * t;
    den[2] = 11577.355746 + 6158.16795 * t - 5651.45625 * t * t;
    num[0] = 0.0;
    num[1] = 1.491075e7 * t;
    num[2] = 1804.20075 * t;
}

// At t = 1 the s terms are 612.5 + 153.125 - 109.375 = 656.25 below and 437.5 above, so the highs
// pass at 2/3.
void cCh2Gain (float gain, double* den, double* num)
{
    const double t = (double) StageLaws::base5445Taper (gain);
    den[0] = 1.0e6 + 2.5e5 * t;
    den[1] = 612.5 + 153.125 * t - 109.375 * t * t;
    num[0] = 0.0;
    num[1] = 437.5 * t;
}

// Both s^2 terms are 4.7e5 (t - t^2): 1.175e5 at t = 0.5 and 0 at either end. At t = 1 both s
// terms are 4.7e8, so the highs still pass at unity.
void cCh3Gain (float gain, double* den, double* num)
{
    const double t = (double) StageLaws::base361Taper (gain);
    den[0] = 2.0e12 + 2.0e12 * t - 1.0e12 * t * t;
    den[1] = 1.47e9 + 1.47e9 * t - 2.47e9 * t * t;
    den[2] = 4.7e5 * t - 4.7e5 * t * t;
    num[0] = 0.0;
    num[1] = 4.7e8 * t;
    num[2] = 4.7e5 * t - 4.7e5 * t * t;
}
} // namespace NNTDesigns

namespace NNTDesigns
{
void bCh3Gain (float gain, double* den, double* num)
{
    // The printed polynomials in the pot share, 1e12 taken out.
    const double x = (double) StageLaws::base361Taper (gain);
    // Two zero coefficients leave s^2 as a factor of the numerator, so the lows fall away at 12 dB
    // per octave.
    num[0] = 0.0;
    num[1] = 0.0;
    num[2] = 0.02068 * x - 0.01034 * x * x;
    num[3] = 1.034e-5 * (x - x * x);
    den[0] = 3.0 - x * x;
    den[1] = 1.947 + 0.47 * x - 0.963 * x * x;
    den[2] = 0.010832 + 0.01081 * x - 0.011302 * x * x;
    // The same value as num[3], and 0 at x = 0 and x = 1. At x = 1 den[2] is 0.010832 + 0.01081 -
    // 0.011302 = 0.01034, equal to num[2], so the highs stay at unity when the order drops to 2.
    den[3] = 1.034e-5 * (x - x * x);
}

double bCh3MasterLeg (float master)
{
    return 1.0e6 * (double) StageLaws::base361Taper (StageLaws::base16Taper (master));
}

void bCh3ToneStackMaster (float low, float mid, float high, float master, double* den, double* num)
{
    // The legs match aToneStackMaster's except for the master's law, but the struct is a type of
    // its own, so handing it to the wrong form does not compile.
    const CircuitForms::NNTB3TSMasterLegs legs {
        1.0e6 * (double) StageLaws::base361Taper (low),
        50000.0 * (double) mid,
        50000.0 * (1.0 - (double) mid),
        250000.0 * (double) high,
        250000.0 * (1.0 - (double) high),
        bCh3MasterLeg (master),
    };
    CircuitForms::nntB3TSMaster (legs, den, num);
}
} // namespace NNTDesigns
