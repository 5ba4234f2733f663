/*
 * Computes the analogue transfer functions behind the Tessary filter stages. Each TessaryDesigns
 * function writes numerator and denominator coefficients straight from one pot position or from
 * fixed values. The tone stack depends on several pots at once, so it sums a table of terms
 * instead: analog turns the pots into resistances, polynomial adds up one coefficient, product
 * evaluates one term, and calc hands the result to setAnalog.
 */
#include "modules/amps/tessary/TessaryStages.h"

#include "modules/frame/StageLaws.h"

#include <cmath>

using StageLaws::setAnalog;

namespace TessaryDesigns
{
// ra is the pot below the wiper, rb the part above it. num[0] is not written, so the array must
// arrive zeroed for the network to block DC. num[3] equals den[3], so between the pot's ends the
// highest frequencies pass at full level; at rb = 0 both vanish and the order drops to two.
void aGainDrive (float gain, double* den, double* num)
{
    const double ra = (double) StageLaws::audioTaper (gain) * 1000000.0;
    const double rb = 1000000.0 - ra;
    num[1] = 2.2e-8 * ra;
    num[2] = 9.68e-18 * rb * ra + ra * 1.1e-17 * 470000.0;
    num[3] = 4.84e-27 * rb * ra * 470000.0;
    den[0] = 1.0;
    den[1] = rb * 4.4e-10 + 2.2e-8 * rb + 2.2e-8 * ra + 0.000235;
    den[2] = 1.1e-17 * rb * 470000.0 + num[2] + 2.2e-19 * rb * 470000.0;
    den[3] = num[3];
}

void aGainClean (float gain, double* den, double* num)
{
    const double ra = (double) StageLaws::audioTaper (gain) * 1000000.0;
    const double rb = 1000000.0 - ra;
    num[1] = 2.2e-8 * ra;
    den[0] = 1.0;
    // ra + rb is 1 MOhm at any setting, so den[1] stays at 0.022 and the corner at about 7.2 Hz.
    // The knob moves only the level: ra = 250 kOhm gives 0.0055 / 0.022 = 0.25.
    den[1] = 2.2e-8 * rb + 2.2e-8 * ra;
}

void bGain (float gain, double* den, double* num)
{
    const double ra = (double) StageLaws::base16Taper (gain) * 1000000.0;
    const double rb = 1000000.0 - ra;
    num[1] = 2.2e-8 * ra;
    num[2] = 2.2e-17 * rb * ra + ra * 4.8598e-12;
    num[3] = 4.8598e-21 * rb * ra;
    den[0] = 1.0;
    // The two constants are 470 kOhm times 22 nF and 470 kOhm times 470 pF.
    den[1] = rb * 1e-9 + (2.2e-8 * rb + 2.2e-8 * ra) + 0.01034 + 0.0002209;
    den[2] = 2.209e-13 * rb + 1.034e-11 * rb + 4.8598e-12 * rb + num[2];
    den[3] = num[3];
}

// The unnamed float keeps the signature shared by the designs. Gain is about 0.01034 / 0.0209 =
// 0.49 in the low mids and rises to 1 at the top, where num[2] equals den[2].
void bPostSecondTube (float, double* den, double* num)
{
    num[1] = 0.01034;
    num[2] = 2.284106e-6;
    den[0] = 1.0;
    den[1] = 0.0209009;
    den[2] = 2.284106e-6;
}

void cCleanGain (float gain, double* den, double* num)
{
    const double r = (double) StageLaws::audioTaper (gain) * 220000.0;
    num[1] = 1e-8 * r;
    den[0] = 1.0;
    den[1] = r * 2.2e-10 + (1e-8 * r + 0.001);
    // num[2] is left unwritten, so with den[2] present the response falls again at high
    // frequencies, giving a band-pass.
    den[2] = 2.2e-13 * r;
}

void cDriveGain (float gain, double* den, double* num)
{
    const double t = (double) StageLaws::audioTaper (gain);
    const double rb = (1.0 - t) * 1000000.0;
    // The fixed 22 kOhm keeps ra above zero, so the lowest setting still lets signal through: at t
    // = 0, num[1] / den[1] is 0.000484 / 0.02517, about 0.019.
    const double ra = t * 1000000.0 + 22000.0;
    num[1] = 2.2e-8 * ra;
    num[2] = 4.84e-17 * rb * ra + ra * 1.0648e-13;
    num[3] = 2.34256e-22 * rb * ra;
    den[0] = 1.0;
    den[1] = (2.2e-8 * rb + 2.2e-8 * ra + 0.000484) + 2.2e-9 * rb + 4.84e-6;
    den[2] = 1.0648e-12 * rb + num[2] + 1.0648e-13 * rb + 1.0648e-14 * rb;
    den[3] = num[3];
}

// These are the values cCleanGain yields at r = 220 kOhm, a band-pass with a peak gain of 0.0022 /
// 0.0032484, about 0.68.
void cDrivePostFirstTube (float, double* den, double* num)
{
    num[1] = 0.0022;
    den[0] = 1.0;
    den[1] = 0.0032484;
    den[2] = 4.84e-8;
}

void cMaster (float master, double* den, double* num)
{
    const double rm = (double) StageLaws::audioTaper (master) * 1000000.0;
    // DC gain is 220000 rm / 3.3e10, so the stage boosts once rm passes 150 kOhm and reaches about
    // 6.7 at 1 MOhm.
    num[0] = 220000.0 * rm;
    den[0] = 3.3e10;
    den[1] = 72599.99999999999 + (1.5e-6 * rm) * 220000.0;
    den[2] = (rm * 3.3e-12) * 220000.0;
}

void presence (float presence, double* den, double* num)
{
    // t runs from 16 at presence 0 to 1 at presence 1, which takes rp from 22 kOhm down to 0 on a
    // curve: presence 0.5 gives t = 4, u = 0.8 and rp = 4400.
    const float t = std::exp2 (4.0f * (1.0f - presence));
    const float u = (t - 1.0f) / -15.0f + 1.0f;
    const double rp = (1.0 - (double) u) * 22000.0;
    den[0] = 104700.0;
    den[1] = rp * 0.01 + (rp * 1e-7 * 4700.0 + 47.0);
    num[0] = 4700.0;
    // At presence 1 this is zero and the feedback loses its treble above about 355 Hz, so the amp
    // gets brighter. At presence 0 the feedback is nearly flat, 0.037 at the top against 0.045 at
    // DC.
    num[1] = rp * 1e-7 * 4700.0;
}
} // namespace TessaryDesigns

namespace
{
// The terms of the network's polynomials in L, M and T, in the order they are
// summed, with their coefficients for the circuits of Amps A, B and C (a
// subtracted term has a negative one). M2 and T2 are M and T squared.
struct Term
{
    // Indexed by the Amp enum's value: a, b, c.
    double k[3];
    const char* factors;
};

// starts refers to positions in this table, so adding or removing a term shifts every later start.
// A digit 2 may follow only M or T; product has no square of L.
constexpr Term terms[] {
    // b[1]
    { { 2.227e-8, 2.247e-8, 0.00105609 }, "L" },
    { { 2.2e-8, 2.2e-8, 0.001034 }, "M" },
    { { 2.7e-10, 4.7e-10, 2.209e-5 }, "T" },
    { { 0.00055675, 0.00049434, 23.23398 }, "" },
    // b[2]
    { { 4.8994e-16, 4.9434e-16, 2.323398e-11 }, "LM" },
    { { -4.8994e-16, -4.9434e-16, -2.323398e-11 }, "M2" },
    { { 2.15028e-12, 3.26744e-12, 1.3899028e-7 }, "L" },
    { { 1.37335e-11, 1.346048e-11, 6.1806316e-7 }, "M" },
    { { 6.6528e-13, 6.8244e-13, 3.207468e-8 }, "T" },
    { { 5.3757e-8, 7.188368e-8, 0.00305778616 }, "" },
    // b[3]
    { { 3.998808e-20, 6.437684e-20, 2.70496468e-15 }, "LM" },
    { { 7.31808e-21, 7.50684e-21, 3.5282148e-16 }, "LT" },
    { { -7.31808e-21, -7.50684e-21, -3.5282148e-16 }, "MT" },
    { { -3.998808e-20, -6.437684e-20, -2.70496468e-15 }, "M2" },
    { { 9.99702e-16, 1.41629048e-15, 5.950922296e-11 }, "M" },
    { { 1.82952e-16, 1.6515048e-16, 7.76207256e-12 }, "T" },
    // a[0]
    { { 1.0, 1.0, 1.0 }, "L" },
    { { 1.0, 1.0, 1.0 }, "T" },
    { { 1.025e6, 1.022e6, 5.39e5 }, "" },
    // a[1]
    { { 2.2e-8, 2.2e-8, 2.2e-8 }, "LM" },
    { { 2.173e-8, 2.153e-8, 2.153e-8 }, "LT" },
    { { -2.2e-8, -2.2e-8, -2.2e-8 }, "M2" },
    { { 2.2e-8, 2.2e-8, 2.2e-8 }, "MT" },
    { { -2.7e-10, -4.7e-10, -4.7e-10 }, "T2" },
    { { 0.0248015, 0.0240395, 0.01317239 }, "L" },
    { { 0.02255, 0.022484, 0.011858 }, "M" },
    { { 0.00307475, 0.00204316, 0.00202906 }, "T" },
    { { 3.1515375e3, 2.098369e3, 1.09393438e3 }, "" },
    // a[2]
    { { 4.7806e-16, 4.7366e-16, 4.7366e-16 }, "LMT" },
    { { -5.94e-18, -1.034e-17, -1.034e-17 }, "LT2" },
    { { -4.7806e-16, -4.7366e-16, -4.7366e-16 }, "M2T" },
    { { -5.94e-18, -1.034e-17, -1.034e-17 }, "MT2" },
    { { 5.18529e-10, 5.12897e-10, 2.7382058e-10 }, "LM" },
    { { 2.792372e-11, 1.787456e-11, 1.756436e-11 }, "LT" },
    { { -5.18529e-10, -5.12897e-10, -2.7382058e-10 }, "M2" },
    { { -1.36675e-11, -2.96648e-12, -3.27668e-12 }, "MT" },
    { { -8.1378e-13, -9.0992e-13, -9.0992e-13 }, "T2" },
    { { 2.94206e-5, 1.941005e-5, 9.93655388e-6 }, "L" },
    { { -1.2655775e-5, -2.103266e-6, -1.05739964e-6 }, "M" },
    { { 8.64413e-7, 5.6385032e-7, 5.3655272e-7 }, "T" },
    { { 0.901835, 0.5976311, 0.296224911 }, "" },
    // a[3]
    { { -1.3068e-25, -2.2748e-25, -2.2748e-25 }, "LMT2" },
    { { 1.3068e-25, 2.2748e-25, 2.2748e-25 }, "M2T2" },
    { { 2.535192e-20, 4.936316e-20, 4.253876e-20 }, "LMT" },
    { { -7.31808e-21, -7.50684e-21, -7.50684e-21 }, "LT2" },
    { { 4.05108e-21, 2.50228e-21, 2.50228e-21 }, "MT2" },
    { { -2.535192e-20, -4.936316e-20, -4.253876e-20 }, "M2T" },
    { { 4.18176e-14, 6.625355e-14, 3.140611628e-14 }, "LM" },
    { { 1.82952e-15, 1.87671e-15, 1.6515048e-15 }, "LT" },
    { { -4.18176e-14, -6.625355e-14, -3.140611628e-14 }, "M2" },
    { { -1.195722e-15, -7.9072048e-16, -7.1565208e-16 }, "MT" },
    { { -1.82952e-16, -1.6515048e-16, -1.6515048e-16 }, "T2" },
    { { 1.82952e-9, 1.87671e-9, 8.538279816e-10 }, "L" },
    { { -7.8408e-10, -4.191319e-10, -1.628934234e-10 }, "M" },
    { { 4.5738e-11, 4.128762e-11, 3.63331056e-11 }, "T" },
    { { 4.5738e-5, 4.128762e-5, 1.87842156e-5 }, "" },
};

// Where the terms of each polynomial start: b[1..3] (0..2), then a[0..3]
// (3..6).
constexpr int starts[] { 0, 4, 10, 16, 19, 28, 41, 56 };

// The squares are computed once per analog call, as many terms share them.
struct Values
{
    double L, M, T, M2, T2;
};

// The product of a term, factor by factor.
double product (const Term& term, int circuit, const Values& v)
{
    double x = term.k[circuit];
    for (const char* f = term.factors; *f != 0; ++f)
    {
        // For "M2T" the first pass multiplies by M2 and skips the digit, the second by T. Looking
        // one character ahead is valid on the last letter too, where it reads the terminator.
        const bool squared = f[1] == '2';
        x *= *f == 'L' ? v.L : *f == 'M' ? (squared ? v.M2 : v.M) : (squared ? v.T2 : v.T);
        f += squared ? 1 : 0;
    }
    return x;
}

// Polynomial p's terms summed one after another; Amp C's circuit adds the
// third and fourth terms of b[3] the other way round.
double polynomial (int p, int circuit, const Values& v)
{
    // The last entry of starts is the table's end, so starts[p + 1] also exists for a[3].
    const int first = starts[p], count = starts[p + 1] - first;
    const bool swapped = circuit == 2 && p == 2;
    double x = product (terms[first], circuit, v);
    for (int i = 1; i < count; ++i)
    {
        // 5 - i exchanges 2 and 3. The sum is the same algebraically; only floating-point rounding
        // depends on the order.
        const int at = swapped && (i == 2 || i == 3) ? 5 - i : i;
        x += product (terms[first + at], circuit, v);
    }
    return x;
}
} // namespace

TessaryToneStack::Analog TessaryToneStack::analog (Amp amp, float bass, float middle, float treble, float master)
{
    const double L = (double) StageLaws::audioTaper (bass) * 1000000.0;
    // Middle and treble are linear pots; only bass goes through a taper.
    const double M = (double) middle * (amp == Amp::a ? 25000.0 : 22000.0);
    const double T = (double) treble * (amp == Amp::c ? 220000.0 : 250000.0);
    // Amps A and B take the output at the Master's wiper.
    const double c = amp == Amp::a   ? (double) StageLaws::audioTaper (master) * 1000000.0
                     : amp == Amp::b ? (double) StageLaws::base16Taper (master) * 1000000.0
                                     : 1.0;
    const Values v { L, M, T, M * M, T * T };
    const int circuit = (int) amp;
    // Zeroed because b[0] is never assigned below: the stack passes no DC.
    Analog h {};
    // c scales the numerator alone. Amp C needs no factor, since its b[1] to b[3] coefficients
    // already include the 47 kOhm output resistor: 2.247e-8 * 47000 = 0.00105609.
    for (int k = 1; k <= 3; ++k)
        h.b[k] = c * polynomial (k - 1, circuit, v);
    // a[0] is L + T plus a positive constant, so it cannot reach zero; Amp B with L = 0 and full
    // treble gives 250000 + 1.022e6 = 1.272e6.
    for (int k = 0; k <= 3; ++k)
        h.a[k] = polynomial (3 + k, circuit, v);
    return h;
}

void TessaryToneStack::calc()
{
    auto h = analog (amp, bass, middle, treble, master);
    // Denominator first, then numerator, as in the TessaryDesigns signatures; 3 is the highest
    // power of s.
    setAnalog (*this, h.a, h.b, 3);
}
