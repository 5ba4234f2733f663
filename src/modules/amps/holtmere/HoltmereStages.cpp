/*
 * Turns the knob settings into the transfer functions of the Holtmere networks, with den[i] and
 * num[i] as the factors of s to the power i. The designs share one signature, so voicingOf can
 * pick them by pointer and a stage can call its design without knowing the amp. A stage's order
 * decides how many coefficients its design has to fill in. The formulas count on knob values
 * within 0..1, which HoltmereChain::update ensures before storing them.
 */
#include "modules/amps/holtmere/HoltmereStages.h"

#include "modules/frame/StageLaws.h"

namespace
{
// A pot's upper and lower parts: the taper in single precision, the
// resistances of its parts in single precision as well, then widened.
struct Pot
{
    double upper, lower;
};
// The upper part grows with the knob. A taper value of 0.1 on 500 kOhm gives 50 kOhm upper and 450
// kOhm lower.
Pot pot (float position, float resistance)
{
    const float b = StageLaws::audioTaper (position);
    return { (double) (b * resistance), (double) ((1.0f - b) * resistance) };
}

// The tone-cut and master networks: the Master pot's upper part (500 kOhm,
// audio taper) and the ToneCut resistance (220 kOhm, linear, full at 0).
struct ToneCutMaster
{
    double m, t;
};
// ToneCut runs backwards: a knob at 0.25 leaves 0.75 of the track, so t = 165 kOhm.
ToneCutMaster toneCutMaster (const HoltmereSettings& s)
{
    return { (double) (StageLaws::audioTaper (s.master) * 500000.0f), (double) ((1.0f - s.toneCut) * 220000.0f) };
}
// The boost volume networks share one shape: coupling capacitor into the
// pot; k: den1 per Ru and per Rl, den2, num1 and num2 per their products.
struct BoostVolume
{
    double den1Upper, den1Lower, den2, num1, num2;
};
// With ru at 0 both numerator terms vanish and the stage is silent, while den[0] = 1 keeps the
// fraction valid. Amp A at a taper of 0.1 has ru = 50000 and rl = 450000, so num[1] / den[1] =
// 2.35e-5 / 2.94e-4, a mid-band gain of 0.08.
void boostVolume (float position, float resistance, const BoostVolume& k, double* den, double* num)
{
    const auto [ru, rl] = pot (position, resistance);
    den[0] = 1.0;
    den[1] = k.den1Upper * ru + k.den1Lower * rl;
    den[2] = k.den2 * ru * rl;
    num[0] = 0.0;
    num[1] = k.num1 * ru;
    // The product ru * rl cancels against den[2], so the gain at the highest frequencies is num2 /
    // den2 wherever the pot stands between its ends: about 0.98 for Amp A, 1 for Amps B and C.
    num[2] = k.num2 * ru * rl;
}
} // namespace

namespace HoltmereDesigns
{
// The numerator is negative, so this network inverts the normal path, unlike those of Amps B and
// C. The preamp adds the two paths, so losing the sign would turn their sum into a difference.
void normalVolumeA (const HoltmereSettings& s, double* den, double* num)
{
    const auto [ru, rl] = pot (s.normalVolume, 500000.0f);
    den[0] = 470000.0 + ru;
    den[1] = 7308.312 + 0.0376396 * ru + 0.0221464 * rl + 4.712e-8 * ru * rl;
    den[2] = 8.74764e-7 * ru + 2.6508e-12 * ru * rl;
    num[0] = 0.0;
    num[1] = -0.03854 * ru;
    num[2] = -(1.526184e-6 * ru + 4.6248e-12 * ru * rl);
}

void boostVolumeA (const HoltmereSettings& s, double* den, double* num)
{
    boostVolume (s.boostVolume, 500000.0f, { 4.8e-10, 6e-10, 5.76e-20, 4.7e-10, 5.64e-20 }, den, num);
}

// BoostHigh appears only in the numerator, so it moves the zeros and leaves the poles alone. At b
// = 0 the cubic terms vanish and the top-end gain is num[2] / den[2], from about 0.1 at t = 0 to 1
// at t = 1.
void toneStackA (const HoltmereSettings& s, double* den, double* num)
{
    const double b = (double) StageLaws::audioTaper (s.boostLow), t = (double) s.boostHigh;
    den[0] = 1.0;
    den[1] = 0.00489656 + 0.022056 * b;
    den[2] = 2.73504e-7 + 5.473072e-5 * b;
    den[3] = 3.008544e-9 * b;
    num[0] = 0.0;
    num[1] = 0.00044056 + 0.022056 * b + 5.6e-5 * t;
    num[2] = 2.7104e-8 + 6.33072e-6 * b + 2.464e-7 * t;
    num[3] = 2.98144e-10 * b + 2.7104e-9 * b * t;
}

// No knob acts here; the unnamed parameter only keeps the common signature. The gain rises from
// about 0.27 (num[1] / den[1]) in the middle to 0.73 (num[2] / den[2]) at the top.
void highShelfA (const HoltmereSettings&, double* den, double* num)
{
    den[0] = 1.0;
    den[1] = 0.0990564;
    den[2] = 5.5836e-6;
    num[0] = 0.0;
    num[1] = 0.0264;
    num[2] = 4.08672e-6;
}

// With m at 0 the whole numerator is zero and the amp is silent, while den[0] never falls below
// 180327.
void toneCutMasterA (const HoltmereSettings& s, double* den, double* num)
{
    const auto [m, t] = toneCutMaster (s);
    den[0] = 180327.0 + m;
    den[1] = 1992.9199059 + 0.0299319369 * m + 0.0008475369 * t + 4.7e-9 * m * t;
    den[2] = 0.0856410611343 + 9.03902701343e-6 * m + 9.32688932343e-6 * t + 1.3647578e-10 * m * t;
    den[3] = 3.98342343e-12 * t + 4.20432343e-16 * m * t;
    num[0] = 0.0;
    num[1] = 0.0180327 * m;
    num[2] = 8.475369e-11 * m * t;
    // The stage is third order, so the unused top coefficient is set too.
    num[3] = 0.0;
}

// First order, to match the base HoltmerePreAmp picks for Amp B. With the pot fully up, rl is 0
// and the top-end gain is 10340 / 20680 = 0.5.
void normalVolumeB (const HoltmereSettings& s, double* den, double* num)
{
    const auto [ru, rl] = pot (s.normalVolume, 1000000.0f);
    den[0] = 440000.0 + ru;
    den[1] = 0.02068 * (ru + rl) + 4.7e-8 * ru * rl;
    num[0] = 0.0;
    num[1] = 0.01034 * ru;
}

void boostVolumeB (const HoltmereSettings& s, double* den, double* num)
{
    boostVolume (s.boostVolume, 1000000.0f, { 5.6e-10, 6.6e-10, 5.6e-20, 5.6e-10, 5.6e-20 }, den, num);
}

// Here BoostHigh is in the denominator as well, so both knobs move the poles.
void toneStackB (const HoltmereSettings& s, double* den, double* num)
{
    const double b = (double) StageLaws::audioTaper (s.boostLow), t = (double) s.boostHigh;
    const double b2 = b * b, t2 = t * t;
    // Large terms nearly cancel: at b = 1 and t = 0 this is 454.4e9 + 560e9 - 1000e9 = 14.4e9. A
    // change of 1% in the last factor would shift that result by about 70%, so keep the digits as
    // they are.
    den[0] = 454400000000.0 + 560000000000.0 * b - 1000000000000.0 * b2 + 1010000000000.0 * t - 1000000000000.0 * b * t;
    den[1] = 2218652800.0 + 12323200000.0 * b - 14380640000.0 * b2 + 4940000000.0 * t - 56560000.0 * t2
             + 17268000000.0 * b * t + 56000000.0 * b * t2 - 21944000000.0 * b2 * t;
    den[2] = 123889.92 + 24923360.0 * b - 24824236.8 * b2 + 271040.0 * t - 273504.0 * t2 + 54438560.0 * b * t
             - 973280.0 * b * t2 - 54213280.0 * b2 * t + 1232000.0 * b2 * t2;
    den[3] = 1362.78912 * b - 1350.86336 * b2 + 2981.44 * b * t - 3008.544 * b * t2 - 2954.336 * b2 * t
             + 2981.44 * b2 * t2;
    num[0] = 0.0;
    num[1] = 96923200.0 + 4803920000.0 * b - 4852320000.0 * b2 + 12443200.0 * t - 12320000.0 * b * t;
    num[2] = 5962.88 + 1390048.0 * b - 1392758.4 * b2 + 54750.08 * t - 54208.0 * b * t;
    num[3] = 65.59168 * b - 65.59168 * b2 + 602.25088 * b * t - 596.288 * b2 * t;
}

void toneCutMasterB (const HoltmereSettings& s, double* den, double* num)
{
    const auto [m, t] = toneCutMaster (s);
    den[0] = 220000.0 + m;
    den[1] = 2201.034 + 0.0330387 * m + 0.001034 * t + 4.7e-9 * m * t;
    den[2] = 1.04482598e-5 * m + 1.03448598e-5 * t + 1.5042209e-10 * m * t;
    // Drops to zero when either part is zero, leaving a second-order network. With m = 500000 and
    // t = 0 the mid-band gain is num[1] / den[1] = 11000 / 18720, about 0.59.
    den[3] = 4.8598e-16 * m * t;
    num[0] = 0.0;
    num[1] = 0.022 * m;
    num[2] = 1.034e-10 * m * t;
    num[3] = 0.0;
}

// Numerator and denominator share one large scale factor, so rescaling only one of them would
// change the gain.
void normalVolumeC (const HoltmereSettings& s, double* den, double* num)
{
    const auto [ru, rl] = pot (s.normalVolume, 500000.0f);
    den[0] = 2.7047e12 + 3990000.0 * ru;
    den[1] = 14114100.0 + 127143.67 * ru + 127120.9 * rl + 0.18753 * ru * rl;
    den[2] = 0.6633627 * (ru + rl) + 1.07019e-6 * ru * rl;
    num[0] = 0.0;
    num[1] = 4859.8 * ru;
    num[2] = 0.1603734 * ru;
}

void boostVolumeC (const HoltmereSettings& s, double* den, double* num)
{
    boostVolume (s.boostVolume, 500000.0f, { 5e-10, 6e-10, 5e-20, 5e-10, 5e-20 }, den, num);
}

void toneStackC (const HoltmereSettings& s, double* den, double* num)
{
    const double b = (double) StageLaws::audioTaper (s.boostLow), t = (double) s.boostHigh;
    const double b2 = b * b;
    // Stays positive for b up to 1, where it is 10000; beyond 1.01 it would turn negative and make
    // the filter unstable.
    den[0] = 1010000.0 - 1000000.0 * b;
    den[1] = 4935.0 + 17380.0 * b - 22050.0 * b2;
    den[2] = 0.2464 + 54.824 * b - 54.571 * b2;
    den[3] = 0.0027104 * b - 0.0026862 * b2;
    num[0] = 0.0;
    num[1] = 440.5 + 21830.0 * b - 22050.0 * b2 + 50.5 * t - 50.0 * b * t;
    num[2] = 0.0242 + 6.16 * b - 6.171 * b2 + 0.2222 * t - 0.22 * b * t;
    num[3] = 0.0002662 * b - 0.0002662 * b2 + 0.0024442 * b * t - 0.00242 * b2 * t;
}

void preThirdTubeC (const HoltmereSettings&, double* den, double* num)
{
    den[0] = 2.7047e12;
    den[1] = 14114100.0;
    num[0] = 1.034e11;
    num[1] = 3412200.0;
}

// Second order, unlike the networks of Amps A and B, so it stops at index 2. With m = 500000 and
// ToneCut at 0, the top-end gain is 11.374 / 23.989, about 0.47; with ToneCut at 1, t and num[2]
// are 0 and the highs roll off.
void toneCutMasterC (const HoltmereSettings& s, double* den, double* num)
{
    const auto [m, t] = toneCutMaster (s);
    den[0] = 220000.0 + m;
    den[1] = 2200.0 + 0.033034 * m + 0.001034 * t + 4.7e-9 * m * t;
    den[2] = 1.034e-5 * m + 1.034e-5 * t + 1.504e-10 * m * t;
    num[0] = 0.0;
    num[1] = 0.022 * m;
    num[2] = 1.034e-10 * m * t;
}
} // namespace HoltmereDesigns
