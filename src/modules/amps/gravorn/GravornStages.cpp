#include "modules/amps/gravorn/GravornStages.h"

#include "modules/amps/gravorn/GravornCircuitForms.h"

namespace GravornDesigns
{
void gain (const GainParts& parts, float gain, double* den, double* num)
{
    const double t = (double) StageLaws::base361Taper (gain);
    const double a = 250000.0 * t, b = 250000.0 * (1.0 - t);
    const double tc = 20.0e-9 * 2.2e6, c = 1.0e-9, r2 = 2.2e6, rx = parts.rx, tk = parts.ck * parts.rx;
    num[0] = 0.0;
    num[1] = tc * a;
    num[2] = tc * a * (tk + c * b);
    num[3] = tc * tk * c * a * b;
    den[0] = a + b + rx + r2;
    den[1] = tc * (a + b + rx) + c * a * b + tk * (a + b + r2) + c * (rx + r2) * b;
    den[2] = tc * c * a * b + tc * tk * (a + b) + tc * c * rx * b + tk * c * a * b + tk * c * r2 * b;
    den[3] = num[3];
}

namespace
{
// A network's polynomial in s over its four capacitors c: the coefficient of
// s^k sums, over the products of k capacitors, that product times its row
// (a polynomial in the resistances). Pairs in the order 01, 12, 13, 02, 23,
// 03; triples 012, 123, 013, 023.
struct CapacitorRows
{
    double none, one[4], two[6], three[4], all;
};

void expand (const double (&c)[4], const CapacitorRows& r, double* out)
{
    out[0] = r.none;
    out[1] = c[0] * r.one[0] + c[1] * r.one[1] + c[2] * r.one[2] + c[3] * r.one[3];
    out[2] = c[0] * c[1] * r.two[0] + c[1] * c[2] * r.two[1] + c[1] * c[3] * r.two[2] + c[0] * c[2] * r.two[3]
             + c[2] * c[3] * r.two[4] + c[0] * c[3] * r.two[5];
    out[3] = c[0] * c[1] * c[2] * r.three[0] + c[1] * c[2] * c[3] * r.three[1] + c[0] * c[1] * c[3] * r.three[2]
             + c[0] * c[2] * c[3] * r.three[3];
    out[4] = c[0] * c[1] * c[2] * c[3] * r.all;
}

// Both tone networks' numerators: the output leg's resistance times rows in
// the bass and mid pots, the treble pot's parts, the slope resistor s and
// the resistance x in the fourth capacitor's path.
CapacitorRows numeratorRows (double leg, double x, double s, double rb, double rm, double rt1, double rt2)
{
    const double p = rm + rb + rt2, bm = rb + rm;
    const double ctCb = s * p + bm * (rt1 + rt2), ctCm = rm * (rt1 + s + rb + rt2) + s * (rb + rt2);
    const double all = rb * (rm * (rt1 + s + rt2) + s * rt2);
    return { 0.0,
             { leg * p, leg * bm, leg * rm, 0.0 },
             { leg * ctCb, leg * rb * rm, leg * x * bm, leg * ctCm, leg * rm * x, leg * x * p },
             { leg * all, leg * rb * rm * x, leg * x * ctCb, leg * x * ctCm },
             leg * x * all };
}
} // namespace

void ampATone (double ct, float low, float mid, float high, float gain, double* den, double* num)
{
    const double s = 150.0e3;
    const double rb = 1.0 + 249999.0 * (double) StageLaws::audioTaper (low);
    const double rm = 25000.0 * (double) StageLaws::base16Taper (mid);
    const double eta = (double) StageLaws::audioTaper (high), gamma = (double) StageLaws::base16Taper (gain);
    const double rt2 = 250000.0 * eta, rt1 = 250000.0 * (1.0 - eta);
    const double rg2 = 1.0e6 * gamma, rg1 = 1.0e6 * (1.0 - gamma);
    // The legs below the treble wiper, the gain pot, and the bass and mid pots.
    const double p = rm + rb + rt2, g = rg1 + rg2, bm = rb + rm;
    const double ctRow = rt1 * (p + g) + g * p;

    // Capacitors: treble, bass (100 nF), mid (47 nF), bright (120 pF across the gain pot's top).
    const double c[4] { ct, 100.0e-9, 47.0e-9, 120.0e-12 };
    expand (c,
            { p + g,
              { ctRow, s * (p + g) + bm * (g + rt2), s * (p + g) + rm * (rb + g + rt2), rg1 * (p + rg2) },
              { s * ctRow + rt1 * bm * (g + rt2) + rt2 * bm * g, rb * (s * (rm + g + rt2) + rm * (g + rt2)),
                rg1 * (s * (p + rg2) + bm * (rt2 + rg2)), s * ctRow + rm * (rt1 * (rb + g + rt2) + rb * g + rt2 * g),
                rg1 * (s * (p + rg2) + rm * (rb + rt2 + rg2)), rg1 * (rt1 * (p + rg2) + rg2 * p) },
              { rb * (s * (rt1 * (rm + g + rt2) + rm * g + rt2 * g) + rm * (rt1 * (g + rt2) + rt2 * g)),
                rb * rg1 * (s * (rm + rt2 + rg2) + rm * (rt2 + rg2)),
                rg1 * (rt1 * (s * (p + rg2) + bm * (rt2 + rg2)) + rg2 * (s * p + rt2 * bm)),
                rg1 * (s * (rt1 * (p + rg2) + rg2 * p) + rm * (rt1 * (rb + rt2 + rg2) + rg2 * (rb + rt2))) },
              rb * rg1 * (s * (rt1 * (rm + rt2 + rg2) + rg2 * (rm + rt2)) + rm * (rt1 * (rt2 + rg2) + rt2 * rg2)) },
            den);
    expand (c, numeratorRows (rg2, rg1, s, rb, rm, rt1, rt2), num);
}

namespace
{
// Rv2 of the master pot (base-361 law) and Rp of the linear presence rheostat.
double masterLower (float master)
{
    return 1.0e6 * (double) StageLaws::base361Taper (master);
}
} // namespace

void clnPresenceMaster (float presence, float master, double* den, double* num)
{
    const double rp = 250000.0 * (double) presence, rv2 = masterLower (master);
    num[0] = 0.0;
    num[1] = 4.7e-8 * rv2;
    num[2] = 9.4e-17 * rp * rv2;
    num[3] = 0.0;
    den[0] = 1.0;
    den[1] = 0.05959 + 2.0e-9 * rp;
    den[2] = 2.3265e-5 + 1.1518e-10 * rp;
    den[3] = 5.17e-15 * rp;
}

void pusPresenceMaster (float presence, float master, double* den, double* num)
{
    const double rp = 250000.0 * (double) presence, rv2 = masterLower (master);
    num[0] = 0.0;
    num[1] = 4.7e-8 * rv2;
    num[2] = 4.7e-8 * rv2 * (8.601e-5 + 2.0e-9 * rp);
    num[3] = 8.08494e-21 * rp * rv2;
    num[4] = 0.0;
    den[0] = 1.0;
    den[1] = 0.07518601 + 2.0e-9 * rp;
    den[2] = 6.43812909e-5 + 1.4637202e-10 * rp;
    den[3] = 4.4612964e-9 + 2.50185418e-14 * rp;
    den[4] = 9.913992e-19 * rp;
}

void ampBTone (bool withPresence, float low, float mid, float high, float master, float presence, double* den,
               double* num)
{
    const double s = 47.0e3;
    const double rb = 1.0 + 249999.0 * (double) StageLaws::audioTaper (low);
    const double rm = 25000.0 * (double) mid;
    const double rt2 = 250000.0 * (double) high, rt1 = 250000.0 * (1.0 - (double) high);
    const double mu = (double) StageLaws::base361Taper (master);
    const double rv2 = 1.0 + 999999.0 * mu, rv1 = 1.0 + 999999.0 * (1.0 - mu);
    const double rsh = 33000.0 + (withPresence ? 1.0 + 249999.0 * (double) StageLaws::base16Taper (presence) : 0.0);
    // The legs below the treble wiper, the master pot, and the bass and mid pots.
    const double p = rm + rb + rt2, v = rv1 + rv2, bm = rb + rm;
    const double ctRow = rt1 * (p + v) + v * p, csRow = rsh * (p + v) + v * p;
    const double cbCsRow = s * csRow + rt2 * bm * (v + rsh) + rsh * bm * v;
    const double cmCsRow = s * csRow + rm * (rsh * (rb + v + rt2) + rb * v + rt2 * v);
    const double cbCmCsRow = s * (rsh * (rm + v + rt2) + rm * v + rt2 * v) + rm * (rt2 * (v + rsh) + rsh * v);

    // Capacitors: treble (500 pF), bass and mid (20 nF each), the shunt's 3 nF.
    const double c[4] { 500.0e-12, 20.0e-9, 20.0e-9, 3.0e-9 };
    expand (c,
            { p + v,
              { ctRow, s * (p + v) + bm * (v + rt2), s * (p + v) + rm * (rb + v + rt2), csRow },
              { s * ctRow + rt1 * bm * (v + rt2) + rt2 * bm * v, rb * (s * (rm + v + rt2) + rm * (v + rt2)), cbCsRow,
                s * ctRow + rm * (rt1 * (rb + v + rt2) + rb * v + rt2 * v), cmCsRow, rt1 * csRow + rsh * v * p },
              { rb * (s * (rt1 * (rm + v + rt2) + rm * v + rt2 * v) + rm * (rt1 * (v + rt2) + rt2 * v)), rb * cbCmCsRow,
                rt1 * cbCsRow + rsh * (s * v * p + rt2 * bm * v), rt1 * cmCsRow + rsh * (s * v * p + rm * (rb * v + rt2 * v)) },
              rb * (rt1 * cbCmCsRow + rsh * (s * (rm * v + rt2 * v) + rm * rt2 * v)) },
            den);
    expand (c, numeratorRows (rv2, rsh, s, rb, rm, rt1, rt2), num);
}

namespace
{
// Amp C's legs: the bass pot with its 1 Ohm, the linear mid and treble
// pots, the master pot (base-361 law) with 1 Ohm at each end.
template <class Legs>
Legs ampCLegs (float low, float mid, float high, float master)
{
    const double mu = (double) StageLaws::base361Taper (master);
    Legs legs {};
    legs.low = 1.0 + 999999.0 * (double) StageLaws::audioTaper (low);
    legs.mid = 25000.0 * (double) mid;
    legs.highLower = 250000.0 * (double) high;
    legs.highUpper = 250000.0 * (1.0 - (double) high);
    legs.masterLower = 1.0 + 999999.0 * mu;
    legs.masterUpper = 1.0 + 999999.0 * (1.0 - mu);
    return legs;
}
} // namespace

void ampCRawVinTone (float low, float mid, float high, float master, float, double* den, double* num)
{
    CircuitForms::gravornCRawVinTS (ampCLegs<CircuitForms::GravornCRawVinTSLegs> (low, mid, high, master), den, num);
}

void ampCModTone (float low, float mid, float high, float master, float presence, double* den, double* num)
{
    auto legs = ampCLegs<CircuitForms::GravornCModTSLegs> (low, mid, high, master);
    legs.presence = 100000.0 * (double) presence;
    CircuitForms::gravornCModTS (legs, den, num);
}

double presenceResistance (float presence)
{
    const float t = 1.0f - StageLaws::base361Taper (1.0f - presence);
    return 250000.0 * (double) (1.0f - t);
}

double cPresenceResistance (float presence)
{
    return 100000.0 * (double) StageLaws::base361Taper (1.0f - presence);
}

namespace
{
// The feedback presence network with its pot at r.
void feedbackPresence (double r, double* den, double* num)
{
    num[0] = 0.0;
    num[1] = 0.000319728;
    num[2] = 3.19728e-11 * r;
    den[0] = 1.0;
    den[1] = (1.0e-7 * r + 0.005019728) + 0.000319728;
    den[2] = (3.19728e-11 * r + 4.7e-10 * r) + 1.5027216e-6;
}
} // namespace

void vinPresence (float presence, double* den, double* num)
{
    feedbackPresence (presenceResistance (presence), den, num);
}

void cRawVinPresence (float presence, double* den, double* num)
{
    feedbackPresence (cPresenceResistance (presence), den, num);
}

void modPresence (float presence, double* den, double* num)
{
    const double r = presenceResistance (presence), c = 8.8e-15 * r;
    num[0] = 0.0;
    num[1] = 0.1;
    num[2] = c * 100000.0 + 4.664e-5;
    den[0] = 1.0;
    den[1] = 8.8e-9 * r + 0.1534664;
    den[2] = c * 53000.0 + num[2];
}
} // namespace GravornDesigns
