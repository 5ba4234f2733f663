/*
 * Builds reference transfer functions for an overdrive circuit from its component values. A type
 * number from 0 to 9 picks a set of parts for each stage, the pot laws turn knob positions into
 * resistance shares, and the closed forms combine both into polynomials in s, which are then
 * evaluated at a chosen s. Everything is a pure function in ohms, farads and seconds, so no call
 * order or shared state is involved.
 */
#pragma once

// The Blues Delvane Overdrive's circuit as its tables and closed forms print
// it, for the tests of its stages and of its whole chain.
#include "../PedalTestSupport.h"
#include "support/AudioTaperOracle.h"

#include <complex>

namespace blues_delvane_forms
{
using pedal_test::Polynomials;

// Multipliers to base units, so that a resistance times a capacitance is directly a time in
// seconds.
inline constexpr double kOhm = 1.0e3, MOhm = 1.0e6, uF = 1.0e-6, nF = 1.0e-9, pF = 1.0e-12;

// The component values per type, as the circuit's tables print them, one
// type at a time.
struct Gain
{
    // The tables fill this by position, so the field order is part of their meaning. The pot field
    // is the full resistance; the closed form takes the turned share separately.
    double re, ce, rs, pot, cf, cb, rb;
};
inline Gain firstGain (int t)
{
    // Types 2, 8 and 9 have their own parts; any other number falls through to the common set.
    if (t == 2)
        return { 680, 367 * nF, 10 * kOhm, 100 * kOhm, 280 * pF, 1 * pF, 1 * MOhm };
    if (t == 8 || t == 9)
        return { 1100, 154 * nF, 22 * kOhm, 250 * kOhm, 44 * pF, 170 * pF, 1 * MOhm };
    return { 1500, 154 * nF, 22 * kOhm, 250 * kOhm, 47 * pF, 220 * pF, 1 * MOhm };
}
inline Gain secondGain (int t)
{
    if (t == 2)
        return { 1000, 2.42 * uF, 15 * kOhm, 100 * kOhm, 500 * pF, 1 * pF, 10 * MOhm };
    if (t == 8 || t == 9)
        return { 2210, 1.025 * uF, 32.4 * kOhm, 250 * kOhm, 106 * pF, 1.5 * nF, 1.45 * MOhm };
    return { 2200, 1.025 * uF, 33 * kOhm, 250 * kOhm, 106 * pF, 1.5 * nF, 1.4 * MOhm };
}

struct Stack
{
    double r1, r2, r3, r4, c1, c2, c3;
};
inline Stack toneStack (int t)
{
    // The grouping differs from the gain stages: type 1 stands apart here, while type 2 uses the
    // common set.
    if (t == 1)
        return { 14.89 * kOhm, 6.48 * kOhm, 342 * kOhm, 100 * kOhm, 46 * nF, 2.6 * uF, 220 * pF };
    if (t == 8 || t == 9)
        return { 15 * kOhm, 1 * MOhm, 332 * kOhm, 100 * kOhm, 47 * nF, 150 * nF, 220 * pF };
    return { 15 * kOhm, 1 * MOhm, 330 * kOhm, 100 * kOhm, 47 * nF, 100 * nF, 220 * pF };
}

struct ToneLevel
{
    // The level pot has no field, as the closed form fixes it at 100 kOhm for every type.
    double rt, pot, c4, c5, c6, c7;
};
inline ToneLevel toneLevel (int t)
{
    switch (t)
    {
        case 1: return { 5.6 * kOhm, 10 * kOhm, 18 * nF, 6.8 * nF, 10.3 * nF, 40 * nF };
        case 6: return { 5.6 * kOhm, 10 * kOhm, 47 * nF, 10 * nF, 10 * nF, 18 * nF };
        case 7: return { 5.6 * kOhm, 10 * kOhm, 100 * nF, 6.8 * nF, 5.6 * nF, 18 * nF };
        case 8:
        case 9: return { 57.6 * kOhm, 100 * kOhm, 18 * nF, 680 * pF, 470 * pF, 18 * nF };
        // Types 3, 4 and 5 differ from the default in c7 alone; types 0 and 2 take the default.
        case 3: return { 5.6 * kOhm, 10 * kOhm, 18 * nF, 6.8 * nF, 5.6 * nF, 33 * nF };
        case 4: return { 5.6 * kOhm, 10 * kOhm, 18 * nF, 6.8 * nF, 5.6 * nF, 101 * nF };
        case 5: return { 5.6 * kOhm, 10 * kOhm, 18 * nF, 6.8 * nF, 5.6 * nF, 115 * nF };
        default: return { 5.6 * kOhm, 10 * kOhm, 18 * nF, 6.8 * nF, 5.6 * nF, 18 * nF };
    }
}

struct Post
{
    double r5, r6, r7, r8, c8, c9, c10;
};
inline Post post (int t)
{
    switch (t)
    {
        case 1: return { 6800, 790.53, 4800, 470 * kOhm, 2.2 * nF, 56 * nF, 68 * nF };
        case 2: return { 6800, 790.53, 4800, 470 * kOhm, 6 * nF, 56 * nF, 68 * nF };
        // Types 8 and 9 part here, though they share all earlier tables. The 1 ohm and 1 pF
        // entries make parts negligible without a separate formula: 595 ohm with 1 pF has its
        // corner near 267 MHz.
        case 8: return { 595, 1500, 1, 2.2 * MOhm, 1 * pF, 860 * nF, 580 * pF };
        case 9: return { 1400, 1500, 1, 3.1 * MOhm, 1 * pF, 595 * nF, 580 * pF };
        default: return { 6800, 1137.93, 5400, 470 * kOhm, 3.3 * nF, 56 * nF, 55 * nF };
    }
}

using Poly = std::vector<double>;

// Multiplies by convolution, lowest power first: { 1, 2 } times { 0, 3 } is { 0, 3, 6 }. Neither
// factor may be empty, or the size would be wrong.
inline Poly times (const Poly& a, const Poly& b)
{
    Poly c (a.size() + b.size() - 1, 0.0);
    for (size_t i = 0; i < a.size(); ++i)
        for (size_t j = 0; j < b.size(); ++j)
            c[i + j] += a[i] * b[j];
    return c;
}

inline Poly plus (Poly a, const Poly& b)
{
    // The first operand is a copy, grown with zeros to the longer length, so sums of different
    // orders keep all their terms.
    a.resize (std::max (a.size(), b.size()), 0.0);
    for (size_t i = 0; i < b.size(); ++i)
        a[i] += b[i];
    return a;
}

// The pot laws.
inline double gainLaw (int t, double g)
{
    // Both laws map 0 to 0 and 1 to 1. For type 5 half a turn gives (4 - 1) / 15 = 0.2.
    return t == 5 ? (std::pow (2.0, 4.0 * g) - 1.0) / 15.0 : TaperOracle::audioDouble (g);
}
inline double toneLaw (double x)
{
    // Dividing by the base less 1 makes a full turn exactly 1; half a turn gives about 0.401.
    return (std::pow (2.231335626, x) - 1.0) / 1.231335626;
}
inline double levelLaw (double x)
{
    return TaperOracle::audioDouble (x);
}

// The closed forms, ascending powers of s.
inline Polynomials gainForm (const Gain& c, double rp)
{
    // Working with products of resistances avoids dividing by rp, so the form also holds with the
    // pot at 0.
    const double sum = rp * c.rb + c.rs * c.rb + c.rs * rp;
    const Poly d { 1.0, c.cb * c.rb + c.cb * rp + c.cf * rp + c.cf * c.rs, c.cf * c.cb * sum };
    const Poly nn { c.rs + rp, c.cb * sum };
    const Poly den = times ({ 1.0, c.re * c.ce }, d);
    // The gain is 1 plus a term whose numerator lacks both the constant and the cubic power, so it
    // returns to 1 at DC and at very high frequency.
    return { den, plus (den, times ({ 0.0, c.ce }, nn)) };
}

inline Polynomials stackForm (const Stack& c)
{
    const double r1 = c.r1, r2 = c.r2, r3 = c.r3, r4 = c.r4, c1 = c.c1, c2 = c.c2, c3 = c.c3;
    // The numerator's constant is 0, so DC is blocked. At the top end r2 cancels, leaving r1 (r3 +
    // r4) / (r1 r3 + r1 r4 + r3 r4), about 0.16 for the common parts.
    return { { 1.0, (r1 + r4) * c1 + (r1 + r2 + r4) * c2 + (r1 + r2 + r3) * c3,
               r2 * (r1 + r4) * c1 * c2 + (r4 * (r1 + r2 + r3) + r1 * (r2 + r3)) * c1 * c3
                   + (r4 * (r1 + r2 + r3) + r3 * (r1 + r2)) * c2 * c3,
               r2 * (r1 * r3 + r1 * r4 + r3 * r4) * c1 * c2 * c3 },
             { 0.0, r1 * c1 + (r1 + r2) * (c2 + c3),
               r1 * r2 * c1 * c2 + (r4 * (r1 + r2) + r1 * (r2 + r3)) * c1 * c3 + (r1 + r2) * (r3 + r4) * c2 * c3,
               r1 * r2 * (r3 + r4) * c1 * c2 * c3 } };
}

inline Polynomials toneLevelForm (const ToneLevel& c, double tone, double level)
{
    const double b = toneLaw (tone), lv = levelLaw (level);
    // Each pot splits into two legs with a constant sum, so level reaches just the numerator,
    // through la, and level 0 makes that numerator zero.
    const double rta = b * c.pot, rtb = (1.0 - b) * c.pot, la = lv * 100 * kOhm, lb = (1.0 - lv) * 100 * kOhm;
    const double l = la + lb, t = rta + rtb, rt = c.rt, c4 = c.c4, c5 = c.c5, c6 = c.c6, c7 = c.c7;
    const Poly num = times (times ({ 0.0, la * c7 }, { 1.0, rta * c4 }), { 1.0, rt * c5 });
    return { { 1.0, l * (c4 + c7) + rta * c4 + rtb * c7 + rt * (c5 + c6 + c7),
               c4 * c7 * (t * l + rta * rtb + rt * l + rt * rta) + rt * l * (c4 + c7) * (c5 + c6)
                   + rt * rtb * c7 * (c5 + c6) + rt * rta * c4 * (c5 + c6),
               rt * c4 * c7 * (c5 + c6) * (t * l + rta * rtb) },
             num };
}

inline Polynomials postForm (const Post& c)
{
    const Poly den = times ({ 1.0, c.r5 * c.c8 },
                           { 1.0, c.r6 * c.c9 + c.r6 * c.c10 + c.r7 * c.c10, c.r6 * c.c9 * c.c10 * (c.r7 + c.r8) });
    // As in the gain form, the added term has neither a constant nor the top power, so the gain is
    // 1 at both extremes.
    return { den, plus (den, times ({ 0.0, c.r5 * c.c9 }, { 1.0, c.c10 * (c.r6 + c.r7) })) };
}

inline std::complex<double> at (const Polynomials& f, std::complex<double> s)
{
    // Taking s rather than a frequency lets a caller pass the bilinear-warped value: for 5 kHz at
    // 48 kHz about 32590 rad/s instead of 31416.
    return pedal_test::evaluate (f.num, s) / pedal_test::evaluate (f.den, s);
}
} // namespace blues_delvane_forms
