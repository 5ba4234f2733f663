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
constexpr Terms ch1Num[6] { { 0.0, 0.0, 0.0, 0.0 },
                            { 0.0, 2.2e-8, 0.0, 0.0 },
                            { 0.0, 9.89318e-11, 0.0, 3.96e-18 },
                            { 0.0, 5.2526166e-14, 0.0, 1.7807724e-20 },
                            { 0.0, 5.1173694e-18, 0.0, 9.45470988e-24 },
                            { 0.0, 0.0, 0.0, 9.21126492e-28 } };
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
// Mark 2 keeps its own digits of a2's constant.
constexpr Terms mark2PresenceDen[4] { presenceDen[0],
                                      presenceDen[1],
                                      { 3.6485440992e-4, presenceDen[2].x, presenceDen[2].y, presenceDen[2].xy },
                                      presenceDen[3] };
constexpr Terms presenceNum[4] { { 0.0, 0.0, 0.0, 0.0 },
                                 { 0.07034016, 0.0, 0.0, 0.0 },
                                 { 0.0, 9.35524128e-9, 4.78313088e-10, 0.0 },
                                 { 0.0, 0.0, 0.0, 6.3615640704e-17 } };

GainLegs legsOf (float share)
{
    return { (double) share * 1.0e6, (1.0 - (double) share) * 1.0e6 };
}

// NNT Amp B's gain networks: R 470 kOhm, C1 470 pF, C2 6.8 nF, C3 2.2 nF.
constexpr double gainR = 470.0e3, gainC1 = 470.0e-12, gainC2 = 6.8e-9, gainC3 = 2.2e-9;

// The tone stack of channels 1 and 2 on its pot positions and master leg.
void mark2ToneStack (float low, float mid, float high, double masterLower, double* den, double* num)
{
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
} // namespace

GainLegs mark1Ch1GainLegs (float gain)
{
    // The two constants are single-precision values.
    const float t = StageLaws::base361Taper (gain);
    return legsOf ((std::pow (2.2313356399536133f, t) - 1.0f) / 1.2313356399536133f);
}

GainLegs mark1GainLegs (float gain)
{
    return legsOf (StageLaws::base361Taper (gain));
}

void mark1Ch1Gain (float gain, double* den, double* num)
{
    const auto r = mark1Ch1GainLegs (gain);
    evaluate (ch1Den, ch1Num, r.lower, r.upper, den, num);
}

void mark1Ch2Gain (float gain, double* den, double* num)
{
    const auto r = mark1GainLegs (gain);
    evaluate (ch2Den, ch2Num, r.lower, r.upper, den, num);
}

void mark1Ch3Gain (float gain, double* den, double* num)
{
    const auto r = mark1GainLegs (gain);
    evaluate (ch3Den, ch3Num, r.lower, r.upper, den, num);
}

double masterLeg (float master)
{
    const float e = (std::pow (9.0f, master) - 1.0f) * 0.125f;
    return 1.0e6 * (double) StageLaws::base361Taper (e);
}

void mark1ToneStackMaster (float low, float mid, float high, float master, double* den, double* num)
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

void mark1PresenceResonance (float presence, float resonance, double* den, double* num)
{
    evaluate (presenceDen, presenceNum, presenceLeg (presence), resonanceLeg (resonance), den, num);
}

void mark2PresenceResonance (float presence, float resonance, double* den, double* num)
{
    evaluate (mark2PresenceDen, presenceNum, presenceLeg (presence), resonanceLeg (resonance), den, num);
}

void mark2Ch1Gain (float gain, double* den, double* num)
{
    const auto [c, b] = mark1GainLegs (gain);
    constexpr double r = gainR, c1 = gainC1, c2 = gainC2;
    num[0] = r * c;
    num[1] = r * c2 * b * c + r * r * c1 * c;
    num[2] = r * r * c1 * c2 * b * c;
    den[0] = b * c + 2.0 * r * (b + c);
    den[1] = r * (c1 + 2.0 * c2) * b * c + r * r * c1 * (b + c);
    den[2] = r * r * c1 * c2 * b * c;
}

void mark2Ch2Gain (float gain, double* den, double* num)
{
    const auto [c, b] = legsOf (StageLaws::base32Taper (gain));
    constexpr double r = gainR, c1 = gainC1, c2 = gainC2, c3 = gainC3;
    num[0] = 0.0;
    num[1] = r * c3 * c;
    num[2] = r * c2 * c3 * b * c + r * r * c1 * c3 * c;
    num[3] = r * r * c1 * c2 * c3 * b * c;
    den[0] = c + 2.0 * r;
    den[1] = (c2 + c3) * b * c + r * (c1 + 2.0 * c3) * c + 2.0 * r * (c2 + c3) * b + c1 * r * r;
    den[2] = r * (c1 * c2 + c1 * c3 + 2.0 * c2 * c3) * b * c + r * r * c1 * c3 * c + r * r * (c1 * c2 + c1 * c3) * b;
    den[3] = r * r * c1 * c2 * c3 * b * c;
}

double mark2Ch1MasterLeg (float master)
{
    return 1.0e6 * (double) StageLaws::base361Taper (StageLaws::base32Taper (master));
}

double mark2Ch2MasterLeg (float master)
{
    return 1.0e6 * (double) StageLaws::audioTaper (StageLaws::base361Taper (master));
}

void mark2Ch1ToneStackMaster (float low, float mid, float high, float master, double* den, double* num)
{
    mark2ToneStack (low, mid, high, mark2Ch1MasterLeg (master), den, num);
}

void mark2Ch2ToneStackMaster (float low, float mid, float high, float master, double* den, double* num)
{
    mark2ToneStack (low, mid, high, mark2Ch2MasterLeg (master), den, num);
}
} // namespace NNTDesigns
