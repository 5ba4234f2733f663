/*
 * Turns knob positions into the transfer function of a passive tone and volume network, as
 * numerator and denominator coefficients in ascending powers of s. One function solves the network
 * that two amplifiers share with different parts, the other solves the one with a tapped treble
 * track. Both first turn pot positions into resistances, then evaluate closed-form coefficients,
 * with the bright capacitor adding one power of s. Nothing is kept between calls, so each knob
 * change means computing the whole set again. Units are ohms and farads throughout.
 */
#include "modules/amps/tarnhook/TarnhookStages.h"

#include <cmath>

namespace TarnhookDesigns
{
namespace
{
// Rm: (9^x - 1) * 0.125 of 10 kOhm, the law in single precision.
double midRheostat (float x)
{
    // Position 0 gives 0 ohms, 0.5 gives (3 - 1) * 0.125 = 0.25 or 2500 ohms, and 1 gives the full
    // 10000.
    return 10000.0 * (double) ((std::pow (9.0f, x) - 1.0f) * 0.125f);
}

// A polynomial of degree 4 in s times (p + q s), into the degree-5 array.
void addProduct (double* into, const double* poly, double p, double q)
{
    // Adds to what the array already holds, so the caller must zero it first and may then sum
    // several products. At k = 4 the second line writes into[5], so six elements are needed.
    for (int k = 0; k <= 4; ++k)
    {
        into[k] += p * poly[k];
        into[k + 1] += q * poly[k];
    }
}
} // namespace

// Solves the network once with the volume track as a plain load, then corrects both polynomials if
// bright is on. The pot tapers must stay within 0 to 1, or a track's upper part turns negative.
TarnhookToneStackAnalog lowerTapToneStack (const TarnhookToneStackParts& parts, float bass, float middle, float treble,
                                            float volume, bool bright)
{
    const double ct = 250.0e-12, cb = 100.0e-9, cm = parts.midCapacitor, cbr = 120.0e-12;
    const double s = 100.0e3, t = 250.0e3, v = 1.0e6;
    // Each pot is split at its wiper into a lower and an upper part that add up to the whole
    // track.
    const double tl = t * (double) StageLaws::base5445Taper (treble), tu = t - tl;
    const double vl = v * (double) StageLaws::base5445Taper (volume), vu = v - vl;
    const double b = 250000.0 * (double) parts.bassTaper (bass), m = midRheostat (middle);
    // The denominator with the volume track's whole upper part in place of w.
    const auto denominator = [&] (double w, double* a)
    {
        // This is t times the sum of w and the parallel value of tl and tu. With tl = tu = 125k
        // and w = 1M it is 1.5625e10 + 2.5e11 = 2.65625e11.
        const double q = tl * tu + t * w;
        // Only a[0] to a[3] are written, so the array passed in must already be zero above them.
        a[0] = b + m + tl + w;
        a[1] = cb * ((b + m) * (s + tl + w) + s * (tl + w)) + cm * (b * m + b * s + m * s + (m + s) * (tl + w))
               + ct * ((b + m + tl) * (tu + w) + tu * w);
        a[2] = cb * cm * b * (m * s + (m + s) * (tl + w)) + cb * ct * ((b + m) * (s * (tu + w) + q) + s * q)
               + cm * ct * ((b * m + b * s + m * s) * (tu + w) + (m + s) * q);
        a[3] = cb * cm * ct * b * (m * s * (tu + w) + (m + s) * q);
    };
    TarnhookToneStackAnalog h {};
    // With bright off the treble wiper sees the whole volume track, so w is v. That also keeps
    // a[0] at 1e6 or more, whatever the other knobs do.
    denominator (v, h.a);
    // b[0] keeps the 0 from the initialiser because the network passes no DC. Each term carries
    // vl, so a volume resistance of 0 silences the output, bright or not.
    h.b[1] = vl * (cb * (b + m) + cm * m + ct * (b + m + tl));
    h.b[2] = vl
             * (cb * cm * b * m + cb * ct * (b * s + b * t + m * s + m * t + s * tl)
                + cm * ct * (b * m + b * s + m * s + m * t + s * tl));
    h.b[3] = vl * cb * cm * ct * (b * m * s + b * m * t + b * s * tl);
    if (bright)
    {
        // The bright capacitor across the upper volume part: its admittance
        // adds the network with that part shorted, one power of s up.
        double shorted[6] {};
        denominator (vl, shorted);
        // The copy is needed because the loop runs upwards: reading h.b[k - 1] directly would pick
        // up a value that already holds the bright term.
        const auto off = h;
        // The polynomials without bright end at degree 3, so their shifted terms end at 4 and
        // index 5 stays 0. With vu = 500k the factor cbr * vu is 6e-5; with vu = 0 the bright
        // terms vanish.
        for (int k = 1; k <= 4; ++k)
        {
            h.b[k] = off.b[k] + cbr * vu * off.b[k - 1];
            h.a[k] = off.a[k] + cbr * vu * shorted[k - 1];
        }
    }
    return h;
}

// Treats the network ahead of the volume pot as a source with voltage N / D and impedance Z / D,
// then loads it with that pot. Only the source part needs two forms, one for each side of the tap.
TarnhookToneStackAnalog tappedToneStack (float bass, float middle, float treble, float volume, bool bright)
{
    const double ct = 330.0e-12, cb = 100.0e-9, cm = 47.0e-9, cs = 6.8e-9, s = 100.0e3;
    const double b = 250000.0 * (double) StageLaws::audioTaper (bass);
    const double rt = 250000.0 * (double) StageLaws::base5445Taper (treble);
    const double vl = 1000000.0 * (double) StageLaws::base5445Taper (volume), vu = 1000000.0 - vl;
    const double m = 10000.0 * (double) middle;
    // A zero capacitor removes the highest power from the final products, so bright needs no
    // separate branch.
    const double cbr = bright ? 120.0e-12 : 0.0;
    // The track's three segments from the top, by the wiper's side of the tap.
    const bool above = rt >= 50000.0;
    // The segments add up to 250k on both sides. With rt = 150k they are 100k, 100k and 50k; with
    // rt = 20k they are 200k, 30k and 20k. At 50k exactly tw is 0 and both forms give the same
    // polynomials, so crossing the tap causes no jump.
    const double tu = above ? 250000.0 - rt : 200000.0;
    const double tw = std::abs (rt - 50000.0);
    const double tb = above ? 50000.0 : rt;
    const double bm = b + m;

    // D (1 at DC), Z (the impedance back into the treble wiper) and N (the
    // wiper's voltage), degree 4, of the network without the volume pot.
    double d[5], z[5], n[5];
    // The arrays start uninitialised and addProduct reads indices 0 to 4, so each branch has to
    // fill all five entries, including the zero n[0].
    if (above)
    {
        // With the wiper above the tap this sum stays at 200k. D uses only tuw and tb, so here the
        // treble knob moves Z and N but not D.
        const double tuw = tu + tw;
        d[0] = 1.0;
        d[1] = ct * (bm + tuw) + cb * (s + bm) + cm * (s + m) + cs * (bm + tb);
        d[2] = ct * cb * (s * (bm + tuw) + bm * tuw) + ct * cm * (s * (bm + tuw) + m * (b + tuw))
               + ct * cs * (tb * (bm + tuw) + bm * tuw) + cb * cm * b * (s + m) + cb * cs * (s * (bm + tb) + tb * bm)
               + cm * cs * (s * (bm + tb) + m * (b + tb));
        d[3] = ct * cb * cm * b * (s * (m + tuw) + m * tuw) + ct * cb * cs * (s * (tb * (bm + tuw) + bm * tuw) + tb * bm * tuw)
               + ct * cm * cs * (s * (tb * (bm + tuw) + bm * tuw) + m * (b * (tuw + tb) + tb * tuw))
               + cb * cm * cs * b * (s * (m + tb) + m * tb);
        d[4] = ct * cb * cm * cs * b * (s * (m * (tuw + tb) + tb * tuw) + m * tb * tuw);

        // The three pairwise products of tw, tb and bm, which recur in the terms with cs.
        const double k = tw * (bm + tb) + tb * bm;
        z[0] = bm + tw;
        z[1] = ct * tu * (bm + tw) + cb * (s * (bm + tw) + tw * bm) + cm * (s * (bm + tw) + m * (b + tw)) + cs * k;
        z[2] = ct * cb * tu * (s * (bm + tw) + tw * bm) + ct * cm * tu * (s * (bm + tw) + m * (b + tw)) + ct * cs * tu * k
               + cb * cm * b * (s * (m + tw) + m * tw) + cb * cs * (s * k + tw * tb * bm)
               + cm * cs * (s * k + m * (b * (tw + tb) + tw * tb));
        z[3] = ct * cb * cm * b * tu * (s * (m + tw) + m * tw) + ct * cb * cs * tu * (s * k + tw * tb * bm)
               + ct * cm * cs * tu * (s * k + m * (b * (tw + tb) + tw * tb))
               + cb * cm * cs * b * (s * (m * (tw + tb) + tw * tb) + m * tw * tb);
        z[4] = ct * cb * cm * cs * b * tu * (s * (m * (tw + tb) + tw * tb) + m * tw * tb);

        n[0] = 0.0;
        n[1] = ct * (bm + tw) + cb * bm + cm * m;
        n[2] = ct * cb * (s * (bm + tw) + bm * tuw) + ct * cm * (m * (s + b + tuw) + s * (b + tw)) + ct * cs * k
               + cb * cm * b * m + cb * cs * tb * bm + cm * cs * m * tb;
        n[3] = ct * cb * cm * b * (m * (s + tuw) + s * tw) + ct * cb * cs * (tb * (s * (bm + tw) + bm * tuw) + s * tw * bm)
               + ct * cm * cs * (m * (tb * (s + b + tuw) + tw * (s + b)) + s * (b * (tw + tb) + tw * tb))
               + cb * cm * cs * b * m * tb;
        n[4] = ct * cb * cm * cs * b * (m * (tb * (s + tuw) + s * tw) + s * tw * tb);
    }
    else
    {
        // Below the tap the lower two segments always add up to 50k while tu is 200k, so D has the
        // same value as in the other branch.
        const double twb = tw + tb;
        d[0] = 1.0;
        d[1] = ct * (bm + tu) + cb * (s + bm) + cm * (s + m) + cs * (bm + twb);
        d[2] = ct * cb * (s * (bm + tu) + tu * bm) + ct * cm * (s * (bm + tu) + m * (b + tu))
               + ct * cs * (tu * (bm + twb) + bm * twb) + cb * cm * b * (s + m) + cb * cs * (s * (bm + twb) + bm * twb)
               + cm * cs * (s * (bm + twb) + m * (b + twb));
        d[3] = ct * cb * cm * b * (s * (m + tu) + m * tu) + ct * cb * cs * (s * (tu * (bm + twb) + bm * twb) + tu * bm * twb)
               + ct * cm * cs * (s * (tu * (bm + twb) + bm * twb) + m * (b * (tu + twb) + tu * twb))
               + cb * cm * cs * b * (s * (m + twb) + m * twb);
        d[4] = ct * cb * cm * cs * b * (s * (m * (tu + twb) + tu * twb) + m * tu * twb);

        // Not the k of the other branch: here the pairwise products are of tu, tw and bm, and tb
        // is factored out separately.
        const double k = tu * (bm + tw) + tw * bm;
        z[0] = bm + tw;
        z[1] = ct * k + cb * (s * (bm + tw) + tw * bm) + cm * (s * (bm + tw) + m * (b + tw)) + cs * tb * (bm + tw);
        z[2] = ct * cb * (s * k + tu * tw * bm) + ct * cm * (s * k + m * (b * (tu + tw) + tu * tw)) + ct * cs * tb * k
               + cb * cm * b * (s * (m + tw) + m * tw) + cb * cs * tb * (s * (bm + tw) + tw * bm)
               + cm * cs * tb * (s * (bm + tw) + m * (b + tw));
        z[3] = ct * cb * cm * b * (s * (m * (tu + tw) + tu * tw) + m * tu * tw) + ct * cb * cs * tb * (s * k + tu * tw * bm)
               + ct * cm * cs * tb * (s * k + m * (b * (tu + tw) + tu * tw))
               + cb * cm * cs * b * tb * (s * (m + tw) + m * tw);
        z[4] = ct * cb * cm * cs * b * tb * (s * (m * (tu + tw) + tu * tw) + m * tu * tw);

        n[0] = 0.0;
        n[1] = ct * bm + cb * bm + cm * m;
        n[2] = ct * cb * (s * bm + tu * bm) + ct * cm * (m * (s + b + tu) + s * b) + ct * cs * tb * bm + cb * cm * b * m
               + cb * cs * tb * bm + cm * cs * m * tb;
        n[3] = ct * cb * cm * b * m * (s + tu) + ct * cb * cs * tb * (s * bm + tu * bm) + ct * cm * cs * tb * (m * (s + b + tu) + s * b)
               + cb * cm * cs * b * m * tb;
        n[4] = ct * cb * cm * cs * b * m * tb * (s + tu);
    }

    // numerator = Vl (1 + s Cbr Vu) N; denominator = (Vu + Vl + s Cbr Vu Vl) D + (1 + s Cbr Vu) Z.
    TarnhookToneStackAnalog h {};
    // The output is N / D times vl / (Z / D + vl + vu / (1 + s cbr vu)). Multiplying through by D
    // and by the bracket with s clears the inner fractions and leaves these three products.
    addProduct (h.b, n, vl, vl * cbr * vu);
    // The two calls on h.a accumulate. Its constant term becomes 1M + b + m + tw, so the
    // denominator never vanishes at DC.
    addProduct (h.a, d, vu + vl, cbr * vu * vl);
    addProduct (h.a, z, 1.0, cbr * vu);
    return h;
}
} // namespace TarnhookDesigns
