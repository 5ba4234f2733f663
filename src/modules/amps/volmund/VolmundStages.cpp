/*
 * Turns knob, channel and mode settings into the coefficients of the amps' filters. Each design
 * function writes a denominator and a numerator in ascending powers of s: index 0 is the DC term,
 * and a numerator that starts with 0.0 blocks DC. Knobs pass through a taper first, then the
 * network's formula, and the result goes out through put. The functions keep no state, so the same
 * settings give the same coefficients in whatever order the stages are computed.
 */
#include "modules/amps/volmund/VolmundStages.h"

#include "modules/frame/StageLaws.h"

#include <cmath>
#include <initializer_list>

namespace VolmundDesigns
{
namespace
{
// Writes just the listed coefficients, without bounds check or clearing. The arrays need room for
// the longest list, five entries here, and a design whose order varies has to spell out its
// trailing zeros.
void put (double* den, double* num, std::initializer_list<double> d, std::initializer_list<double> n)
{
    int k = 0;
    for (double v : d)
        den[k++] = v;
    k = 0;
    for (double v : n)
        num[k++] = v;
}

// One set of coefficients per voicing (0, 1, 2); any other voicing takes
// the first.
struct Voicings
{
    // These lists don't own their numbers. The arrays behind a braced argument last until the
    // putVoiced call ends, so a Voicings must not be kept beyond it.
    std::initializer_list<double> den[3], num[3];
};
void putVoiced (const VolmundStageSettings& s, double* den, double* num, const Voicings& sets)
{
    const int v = s.channel == 1 || s.channel == 2 ? s.channel : 0;
    put (den, num, sets.den[v], sets.num[v]);
}

// The Master's level factor: 1 up to half, then falling from top by slope.
double knee (float master, double top, double slope)
{
    // The two parts meet at 0.5 only if top is 1 + slope / 2: 1.6 - 1.2 * 0.5 = 1. At full Master
    // that pair gives 0.4.
    return master < 0.5f ? 1.0 : top - slope * (double) master;
}

// A partly bypassed cathode resistor Rk with bypass capacitor Ck, gain factor h.
void cathode (double* den, double* num, double a0, double a1, double b0, double b1)
{
    // The gain is b0 / a0 at DC and b1 / a1 far above the corner. For aPreSecondTube it rises from
    // 9000 / 19400 = 0.46 to 211.5 / 235 = 0.9.
    put (den, num, { a0, a1 }, { b0, b1 });
}

double taperLow (float v)
{
    return (double) StageLaws::base361Taper (v);
}
double taperAudio (float v)
{
    return (double) StageLaws::audioTaper (v);
}
} // namespace

// ---- Amp A -------------------------------------------------------------------

void aPreFirstTube (const VolmundStageSettings&, double* den, double* num)
{
    // Passes DC at 4.825e-6 / 1.12e-5 = 0.43 and the highest frequencies at 0.59, with a dip to
    // about 0.25 between them.
    put (den, num, { 1.12e-5, 2.5807692896e-7, 7.1646530276e-11 }, { 4.825e-6, 6.3236333235e-8, 4.2238532114e-11 });
}

void aToneStack (const VolmundStageSettings& s, double* den, double* num)
{
    // T appears in the numerator alone, so High moves the zeros and leaves the poles to Low and
    // Mid. At T = 1 the s^3 terms of both lists are equal and the highest frequencies pass at gain
    // 1. Both s^3 terms carry L as a factor, so at L = 0 the order drops to two.
    const double L = taperLow (s.low), M = taperAudio (s.mid), T = taperAudio (s.high);
    put (den, num,
         { 1.0, 0.0147625 + 0.0250625 * L + 0.0014725 * M,
           9.1875e-7 + 1.1998125e-4 * L + 1.28625e-7 * M + 1.1779375e-5 * L * M, 7.34375e-9 * L + 1.028125e-9 * L * M },
         { 0.0, 0.0250625 * L + 0.0014725 * M + 6.25e-5 * T,
           2.48125e-6 * L + 1.28625e-7 * M + 9.1875e-7 * T + 1.1779375e-5 * L * M,
           1.028125e-9 * L * M + 7.34375e-9 * L * T });
}

void aGain (const VolmundStageSettings& s, double* den, double* num)
{
    const double t = (double) StageLaws::base16Taper (s.gain);
    // The two halves of the pot. The added 1.0 keeps both above zero at the ends of the travel,
    // and their sum stays at 1000002.
    const double ra = 1000000.0 * t + 1.0, rb = 1000000.0 * (1.0 - t) + 1.0;
    const double cb = 1.2e-10, r1 = 100000.0, c = s.channel == 2 ? 1.78e-10 : 1.78e-12, rl = 475000.0;
    // Channel 2 has no load rl after the pot; the other form turns into this one as rl grows
    // without limit. At t = 0.5 the DC gain is 0.5 here and about 0.33 with the load.
    if (s.channel == 2)
        put (den, num, { ra + rb, c * ra * rb + r1 * c * (ra + rb) + cb * ra * rb, cb * r1 * c * ra * rb },
             { ra, cb * ra * rb, 0.0 });
    else
        put (den, num,
             { ra * rb + rl * (ra + rb), c * ra * rb * (r1 + rl) + rl * (r1 * c * (ra + rb) + cb * ra * rb),
               rl * cb * r1 * c * ra * rb },
             { rl * ra, rl * cb * ra * rb, 0.0 });
}

void aPreSecondTube (const VolmundStageSettings&, double* den, double* num)
{
    cathode (den, num, 19400.0, 235.0, 9000.0, 211.5);
}

void aPostSecondTube (const VolmundStageSettings& s, double* den, double* num)
{
    // Set 1 holds the same numbers as bPostThirdTube.
    putVoiced (s, den, num,
               { { { 3875000.0, 17782.065, 0.154715385 }, { 2579654.0, 11671.7217802, 0.0607253000376 },
                   { 990232.0, 4349.434512, 0.632138816 } },
                 { { 0.0, 2232.5, 0.147345 }, { 0.0, 1314.3738, 0.0578324472 }, { 0.0, 1951.5904, 0.46350272 } } });
}

void aMasterBold (const VolmundStageSettings& s, double* den, double* num)
{
    const double rm = 100000.0 * taperAudio (s.master);
    // Past half travel k falls while rm follows the taper, which holds back the level at the top
    // of the knob. At rm = 0 the whole numerator is zero and the stage is silent.
    const double k = knee (s.master, 1.6, 1.2);
    // Mode changes just the denominator's s term. The smaller value lets more through above the
    // corner: with rm = 100000 and k = 0.4 the gain there is 0.083 instead of 0.056.
    const double cx = s.mode ? 0.005734 : 0.009259;
    put (den, num, { 47000.0 + rm, cx * (47000.0 + rm) + 4.7e-8 * 47000.0 * rm }, { 0.0, k * 4.7e-8 * 47000.0 * rm });
}

void aPreFourthTube (const VolmundStageSettings&, double* den, double* num)
{
    cathode (den, num, 15800.0, 150.8, 10000.0, 150.8);
}

void aPostFourthTube (const VolmundStageSettings& s, double* den, double* num)
{
    // A band-pass whose peak gain is the ratio of the two s terms: 0.0001034 / 0.00113795 = 0.09
    // for channel 2, 0.27 otherwise.
    if (s.channel == 2)
        put (den, num, { 1.0, 0.00113795, 5.687e-10 }, { 0.0, 0.0001034, 0.0 });
    else
        put (den, num, { 1.0, 0.00142145, 2.1197e-9 }, { 0.0, 0.0003854, 0.0 });
}

void sendLevel (const VolmundStageSettings&, double* den, double* num)
{
    // Levels off at 50 / 2550 = 1/51. cSendLevel reuses this design, so a change here reaches Amp
    // C too.
    put (den, num, { 35500.0, 2550.0 }, { 0.0, 50.0 });
}

// ---- Amp B -------------------------------------------------------------------

void bPreFirstTubeThick (const VolmundStageSettings& s, double* den, double* num)
{
    // Mode scales both s terms by about 33 and so moves the corner without changing the gain on
    // either side. For channel 1 the pole goes from 298 Hz down to 9 Hz, while the gains stay at
    // 0.30 and 0.79.
    switch (s.channel)
    {
        case 1:
            s.mode ? cathode (den, num, 26400.0, 467.4, 7870.0, 367.8438) : cathode (den, num, 26400.0, 14.104, 7870.0, 11.099848);
            break;
        case 2:
            s.mode ? cathode (den, num, 19400.0, 235.0, 9020.0, 211.97) : cathode (den, num, 19400.0, 7.05, 9020.0, 6.3591);
            break;
        default:
            s.mode ? cathode (den, num, 17100.0, 234.3, 10000.0, 234.3) : cathode (den, num, 17100.0, 7.1, 10000.0, 7.1);
            break;
    }
}

void bGain (const VolmundStageSettings& s, double* den, double* num)
{
    const double g = taperAudio (s.gain), g2 = g * g;
    // The s^2 terms give channel 0 a treble path: at g = 1 it reaches 121000 / 121000 = 1 at the
    // highest frequencies. The other channels write 0.0 there to keep three coefficients. At g = 0
    // both numerators vanish.
    if (s.channel == 0)
        put (den, num,
             { 4.884e11 + 2.22e12 * g - 1e12 * g2, 1.3904e9 + 6.32e9 * g - 5.11e9 * g2, 121000.0 + 550000.0 * g - 550000.0 * g2 },
             { 0.0, 1.1e9 * g, 121000.0 * g });
    else
        put (den, num, { 4.884e11 + 2.22e12 * g - 1e12 * g2, 1.342e9 + 6.1e9 * g - 5e9 * g2, 0.0 }, { 0.0, 1.1e9 * g, 0.0 });
}

// Sets 0 and 2 have the same gains, 0.46 at DC and 0.905 on top, and differ in the corner alone:
// the pole is at about 933 Hz or 14 Hz.
void bPreSecondTube (const VolmundStageSettings& s, double* den, double* num)
{
    // Cathode networks.
    putVoiced (s, den, num,
               { { { 19500.0, 3.325 }, { 13200.0, 6.56 }, { 19500.0, 228.0 } },
                 { { 9050.0, 3.009125 }, { 6140.0, 4.02784 }, { 9050.0, 206.34 } } });
}

void bToneStack (const VolmundStageSettings& s, double* den, double* num)
{
    // Voicing 0 is of fourth order. The other two write an explicit 0.0 as the fifth coefficient,
    // or put would leave an old s^4 term in place. As in aToneStack, T stays out of the
    // denominator, and at T = 1 the highest terms of both lists match.
    const double L = taperLow (s.low), M = taperAudio (s.mid), T = taperAudio (s.high);
    switch (s.channel)
    {
        case 1:
            put (den, num,
                 { 1.0, 0.0148875 + 0.0251875 * L + 0.0014775 * M,
                   2.75625e-6 + 1.2494375e-4 * L + 3.85875e-7 * M + 1.1838125e-5 * L * M,
                   2.203125e-8 * L + 3.084375e-9 * L * M, 0.0 },
                 { 0.0, 0.0251875 * L + 0.0014775 * M + 0.0001875 * T,
                   7.44375e-6 * L + 3.85875e-7 * M + 2.75625e-6 * T + 1.1838125e-5 * L * M,
                   3.084375e-9 * L * M + 2.203125e-8 * L * T, 0.0 });
            break;
        case 2:
            put (den, num,
                 { 1.0, 0.03681625 + 0.0250625 * L + 0.0014725 * M,
                   2.4346875e-6 + 2.97703125e-4 * L + 1.892625e-7 * M + 1.1779375e-5 * L * M,
                   1.94609375e-8 * L + 1.5128125e-9 * L * M, 0.0 },
                 { 0.0, 3.75e-6 + 0.0250625 * L + 0.0014725 * M + 6.25e-5 * T,
                   1.378125e-7 + 3.953125e-6 * L + 1.892625e-7 * M + 2.296875e-6 * T + 1.1779375e-5 * L * M,
                   1.1015625e-9 * L + 1.5128125e-9 * L * M + 1.8359375e-8 * L * T, 0.0 });
            break;
        default:
            put (den, num,
                 { 1.0, 0.0555475 + 0.0119375 * L + 0.0009475 * M,
                   3.5471984375e-5 + 3.2853046875e-4 * L + 8.0841875e-7 * M + 5.610625e-6 * L * M,
                   6.01486171875e-9 + 9.32711328125e-8 * L + 2.2553390625e-10 * M + 2.7821796875e-9 * L * M,
                   1.47554296875e-13 + 2.45923828125e-12 * L + 2.06576015625e-14 * M + 3.44293359375e-13 * L * M },
                 { 0.0, 0.00071625 + 0.0119375 * L + 0.0009475 * M + 0.0001875 * T,
                   4.08046875e-7 + 6.80078125e-6 * L + 8.0841875e-7 * M + 1.80703125e-6 * T + 5.610625e-6 * L * M,
                   5.651015625e-11 + 9.418359375e-10 * L + 2.2553390625e-10 * M + 1.039875e-9 * T
                       + 2.7821796875e-9 * L * M + 1.03546875e-8 * L * T,
                   2.06576015625e-14 * M + 1.47554296875e-13 * T + 3.44293359375e-13 * L * M
                       + 2.45923828125e-12 * L * T });
            break;
    }
}

void bPostToneStack (const VolmundStageSettings& s, double* den, double* num)
{
    // The first two voicings share the poles, the outer two the zeros.
    const std::initializer_list<double> poles { 953000.0, 25.35747, 0.000133838892 }, zeros { 800000.0, 7.2897, 0.0 };
    // Voicing 1 keeps just a constant in the numerator, which makes it a low-pass with a DC gain
    // of 470000 / 953000 = 0.49.
    putVoiced (s, den, num, { { poles, poles, { 920000.0, 21.4605, 0.00010497168 } }, { zeros, { 470000.0, 0.0, 0.0 }, zeros } });
}

void bPreThirdTube (const VolmundStageSettings& s, double* den, double* num)
{
    // Both cases run from 0.46 to 0.905; channel 0 has its pole at about 436 Hz, the others at 13
    // Hz.
    if (s.channel == 0)
        cathode (den, num, 19500.0, 7.125, 9050.0, 6.448125);
    else
        cathode (den, num, 19500.0, 237.5, 9050.0, 214.9375);
}

void bPostThirdTube (const VolmundStageSettings&, double* den, double* num)
{
    put (den, num, { 2579654.0, 11671.7217802, 0.0607253000376 }, { 0.0, 1314.3738, 0.0578324472 });
}

void bPreFourthTubeThick (const VolmundStageSettings& s, double* den, double* num)
{
    // Both s terms have to change together: 1568.578 / 1739 and 29.6758 / 32.9 are both 0.902, so
    // Mode shifts the corner and not the treble gain.
    cathode (den, num, 19400.0, s.mode ? 1739.0 : 32.9, 9020.0, s.mode ? 1568.578 : 29.6758);
}

void bMaster (const VolmundStageSettings& s, double* den, double* num)
{
    const double m = taperAudio (s.master);
    const double k = knee (s.master, 1.6, 1.2);
    // Master scales the numerator alone, so it sets the level without moving a pole.
    putVoiced (s, den, num,
               { { { 1.0, 0.05867, 2.92622e-5 }, { 1.0, 0.05734, 0.0 }, { 1.0, 0.058443125, 1.62531875e-5 } },
                 { { 0.0, k * m * 0.047, k * m * 1.551e-5 }, { 0.0, k * m * 0.047, 0.0 },
                   { 0.0, k * m * 0.047, k * m * 4.846875e-6 } } });
}

// ---- Amp C -------------------------------------------------------------------

void cPreFirstTube (const VolmundStageSettings&, double* den, double* num)
{
    cathode (den, num, 17000.0, 7.0, 10000.0, 7.0);
}

void cToneStack (const VolmundStageSettings& s, double* den, double* num)
{
    // The s^3 terms match at T = 1 here too, so full High again gives gain 1 at the highest
    // frequencies.
    const double L = taperLow (s.low), M = taperAudio (s.mid), T = taperAudio (s.high);
    put (den, num,
         { 1.0, 0.01495 + 0.02525 * L + 0.00148 * M, 3.675e-6 + 1.27425e-4 * L + 5.145e-7 * M + 1.18675e-5 * L * M,
           2.9375e-8 * L + 4.1125e-9 * L * M },
         { 0.0, 0.02525 * L + 0.00148 * M + 0.00025 * T, 9.925e-6 * L + 5.145e-7 * M + 3.675e-6 * T + 1.18675e-5 * L * M,
           4.1125e-9 * L * M + 2.9375e-8 * L * T });
}

void cPostToneStack (const VolmundStageSettings&, double* den, double* num)
{
    // Equal s terms give gain 1 at the top; the DC gain is 547000 / 933000 = 0.59.
    cathode (den, num, 933000.0, 38.00556, 547000.0, 38.00556);
}

void cPreSecondTube (const VolmundStageSettings&, double* den, double* num)
{
    cathode (den, num, 19500.0, 232.75, 9000.0, 209.475);
}

void cPostSecondTube (const VolmundStageSettings&, double* den, double* num)
{
    // This filter sits in Amp C's side branch, so scaling its numerator changes the mix at the
    // join before the fifth tube, not just the loudness.
    put (den, num, { 3474358.98, 14051.7840166, 0.668654475297 }, { 0.0, 357.212383403, 0.0235760173046 });
}

void cGain (const VolmundStageSettings& s, double* den, double* num)
{
    // Gain uses taperLow here, where bGain uses taperAudio. At g = 0 the numerator and the s^2
    // term of the denominator are both zero, which leaves a silent first-order filter.
    const double g = taperLow (s.gain), g2 = g * g;
    put (den, num,
         { 8.455e11 + 1.78e12 * g - 1e12 * g2, 3.7506e9 + 7.99746e9 * g - 4.757e9 * g2, 450072.0 * g - 267900.0 * g2 },
         { 0.0, 2.2325e9 * g, 0.0 });
}

void cPreThirdTube (const VolmundStageSettings&, double* den, double* num)
{
    cathode (den, num, 21000.0, 33.0, 8520.0, 28.116);
}

void cPostThirdTube (const VolmundStageSettings&, double* den, double* num)
{
    put (den, num, { 1.0, 0.00683616, 4.11264e-7 }, { 0.0, 0.00136, 0.0 });
}

void cPreFourthTubeBright (const VolmundStageSettings& s, double* den, double* num)
{
    // With Mode off, r = 1 keeps the s terms above zero and the response is flat at about 0.541.
    // With Mode on, the gain climbs from 5000 / 9320 = 0.536 to 1, so d keeps the bass nearly
    // equal in both positions.
    const double r = s.mode ? 4320.0 : 1.0, d = s.mode ? 1.0 : 0.541;
    put (den, num, { r + 5000.0, 1.68e-7 * r * 5000.0 }, { 5000.0 * d, 1.68e-7 * r * 5000.0 * d });
}

void cPostFourthTube (const VolmundStageSettings&, double* den, double* num)
{
    put (den, num, { 1.0, 0.014540123211, 7.21067228457e-7 }, { 0.0, 0.00409743603, 2.2535898165e-7 });
}

void cPostFifthTube (const VolmundStageSettings& s, double* den, double* num)
{
    // The numerators are equal, so the denominators set the level: the peak gain is about 0.0113
    // for channel 1 and 0.0120 otherwise.
    if (s.channel == 1)
        put (den, num, { 11071410000.0, 43212200.4964, 34.9719884952 }, { 0.0, 487968.1, 0.0 });
    else
        put (den, num, { 10406001700.0, 40611185.8012, 20.3234319861 }, { 0.0, 487968.1, 0.0 });
}

void cPreSixthTube (const VolmundStageSettings& s, double* den, double* num)
{
    // Used for both s terms, so the treble gain stays 1 while the pole moves from 57 Hz in channel
    // 0 to 17 Hz.
    const double bypassed = s.channel == 0 ? 43.79 : 150.8;
    cathode (den, num, 15800.0, bypassed, 10000.0, bypassed);
}

void cMaster (const VolmundStageSettings& s, double* den, double* num)
{
    const double m = taperLow (s.master);
    // 1.8 - 1.6 * 0.5 = 1 keeps the knee continuous; at full Master it gives 0.2, half of what
    // Amps A and B get.
    const double k = knee (s.master, 1.8, 1.6);
    put (den, num, { 1.0, 0.0047 }, { 0.0, 0.0047 * k * m });
}

void cSendLevel (const VolmundStageSettings& s, double* den, double* num)
{
    // 11 / 561 and 50 / 2550 are both 1/51, so the channels share one level and differ in the low
    // corner, 36 Hz against 2 Hz.
    if (s.channel == 0)
        put (den, num, { 125500.0, 561.0 }, { 0.0, 11.0 });
    else
        sendLevel (s, den, num);
}

// ---- power amps ----------------------------------------------------------------

void outputStage (const VolmundStageSettings&, double* den, double* num)
{
    put (den, num, { 1.0, 0.8976 }, { 0.0, 0.068 });
}

void prePhaseInverterAB (const VolmundStageSettings&, double* den, double* num)
{
    put (den, num, { 1.0, 0.013898334, 2.095902367065e-6, 1.58977489833e-11 }, { 0.0, 0.00706, 1.09375638e-6, 0.0 });
}

void prePhaseInverterC (const VolmundStageSettings&, double* den, double* num)
{
    // Same numerator as for Amps A and B; the smaller s^3 term moves the upper roll-off from about
    // 20 kHz to about 51 kHz.
    put (den, num, { 1.0, 0.0138894515, 2.0232182108225e-6, 6.18245793795e-12 }, { 0.0, 0.00706, 1.09375638e-6, 0.0 });
}

void postPresenceAB (const VolmundStageSettings&, double* den, double* num)
{
    put (den, num, { 1.0, 0.01347464176, 1.06677312e-7 }, { 0.0, 0.0087, 0.0 });
}

void postPresenceC (const VolmundStageSettings&, double* den, double* num)
{
    // The passband gain stays near 0.65 as in postPresenceAB, but the upper corner rises from
    // about 20 kHz to 49 kHz.
    put (den, num, { 1.0, 0.013470056225, 4.40761575e-8 }, { 0.0, 0.0087, 0.0 });
}

namespace
{
// Cp s M(s) / (P(s) (1 + Cp R s) + Cp s Q(s)).
void presence (double cp, double r, double* den, double* num)
{
    // The formula multiplied out by powers of s. P's coefficients stand twice, once alone and once
    // times cp * r one power higher, so change both places together. At the highest frequencies
    // the gain is 0.23 for r = 0 and 0.0055 for r = 250000: more resistance means less feedback
    // there.
    put (den, num,
         { 26800.0, 11.19307 + 1.8208e9 * cp + 26800.0 * cp * r, 0.0010389536025 + 330847.094 * cp + 11.19307 * cp * r,
           1.6839207e-9 + 10.07806386675 * cp + 0.0010389536025 * cp * r, 1.027908189e-5 * cp + 1.6839207e-9 * cp * r },
         { 0.0, 1.056e8 * cp, 34860.54 * cp, 1.490356395 * cp, 2.3646546e-6 * cp });
}

double presencePot (float v)
{
    return (double) StageLaws::audioTaper (v) * 250000.0;
}
} // namespace

void presenceA (const VolmundStageSettings& s, double* den, double* num)
{
    presence (100e-9, presencePot (s.presence), den, num);
}

void presenceB (const VolmundStageSettings& s, double* den, double* num)
{
    // The added 2700 keeps r above zero at the pot's low end, which limits the gain at the highest
    // frequencies to 0.16 instead of 0.23.
    presence (100e-9, presencePot (s.presence) + 2700.0, den, num);
}

void presenceC (const VolmundStageSettings& s, double* den, double* num)
{
    // A channel other than 0 and 1 takes 1e-9 here, so 3 acts like 2, whereas putVoiced would
    // treat it like 0. A smaller cp lets less bass into the feedback.
    const double cp = s.channel == 0 ? 100e-9 : s.channel == 1 ? 10e-9 : 1e-9;
    presence (cp, presencePot (s.presence), den, num);
}
} // namespace VolmundDesigns
