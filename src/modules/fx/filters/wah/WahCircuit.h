#pragma once

#include "dsp/core/DspCommon.h"

#include <cmath>

// The wah circuits: a third-order analogue model whose seven coefficients are
// polynomials in the pedal pot's two halves, a Q resistance and a range
// capacitance, discretised for every sample by the bilinear transform at
// K = 2 fs (no prewarping) and run as a direct-form-I recursion in double
// precision. A voicing gives the component laws and the polynomials:
//
//   dspName                          the module's own name
//   qResistance (q)                  ohms, from the smoothed Q control
//   capacitance (r, routine)         farads, from the smoothed range control
//   polynomials (components)         b1..b3 and a0..a3
//   exponentialQ                     whether the Q knob's law is (2^(4 p) - 1) / 15
//                                    (else the control is the knob)
//
// H(s) = (b1 s + b2 s^2 + b3 s^3) / (a0 + a1 s + a2 s^2 + a3 s^3).

// One sample's component values: ohms and farads.
struct WahComponents
{
    double ra, rb, rq, c;
};

// The analogue transfer function's coefficients (no constant numerator term).
struct WahPolynomials
{
    double b1, b2, b3, a0, a1, a2, a3;
};

// One sample's digital coefficients: y = (g0 x + g1 x1 + g2 x2 + g3 x3 -
// h1 y1 - h2 y2 - h3 y3) / h0.
struct WahCoefficients
{
    double g0, g1, g2, g3, h0, h1, h2, h3;
};

// The routine a sample goes through: a voicing may differ between them (the
// VG's range capacitor does).
enum class WahRoutine
{
    oneChannel,
    twoChannels
};

// The CB wah's own topology.
struct CBWahVoicing
{
    static constexpr const char* dspName = "CBWah";

    // 1000 ohms at Q 0 down to 0 at Q 1.
    static double qResistance (float q) { return (1.0 - (double) q) * 1000.0; }
    static double capacitance (float r, WahRoutine) { return (1.0 - (double) r) * 3.9e-8 + 3e-9; }
    static constexpr bool exponentialQ = false;

    static WahPolynomials polynomials (const WahComponents& k)
    {
        const double ra = k.ra, rb = k.rb, rq = k.rq, c = k.c;
        const double rab = ra * rb;
        return {
            2.349765e10 * ra + 2.349765e10 * rb + 16377150.0 * ra * rq + 16377150.0 * rb * rq + 49995.0 * rab
                + 34.845 * rab * rq,
            8761775.25 * ra + 8761775.25 * rb + 18.642075 * rab + 2.349765e10 * c * ra * rq + 2.349765e10 * c * rb * rq
                + 49995.0 * c * rab * rq,
            c * (12571242750.0 * ra + 12571242750.0 * rb + 26747.325 * rab),
            1.551e13 * ra + 1.551e13 * rb + 4.7e8 * ra * rq + 4.7e8 * rb * rq + 3.3e7 * rab + 1000.0 * rab * rq,
            1.10309e10 * ra + 1.10309e10 * rb + 481750.0 * ra * rq + 481750.0 * rb * rq + 23470.0 * rab + 1.025 * rab * rq
                + 1.551e13 * c * ra * rq + 5.32125e14 * c * rb * rq + 3.3e7 * c * rab * rq,
            257736.25 * ra + 257736.25 * rb + 0.548375 * rab + 8.29785e12 * c * ra + 2.84686875e14 * c * rb
                + 1.077945e10 * c * ra * rq + 3.6207765e11 * c * rb * rq + 1.7655e7 * c * rab + 22935.0 * c * rab * rq,
            c * (5767005750.0 * ra + 193711542750.0 * rb + 12270.225 * rab),
        };
    }
};

// The constants of the topology the AX and VG wahs share.
struct SharedWahRow
{
    const char* dspName;
    double n1, n2, n3, n4, n5, n6;
    double d1, d2, d3, d4, d5, d6, d7, d8, d9, d10;
    // The range capacitor's variable part in each routine, and its fixed part.
    double cvOneChannel, cvTwoChannels, c0;
};

namespace SharedWahRows
{
// Cv is the double one unit in the last place below 3.5e-8.
inline constexpr SharedWahRow ax {
    "AXWah",
    7120500.0, 15.15, 4272300.0, 9.09, 2848.2, 0.00606,
    2.82e8, 600.0, 3266500.0, 6.95, 1959900.0, 4.17, 28.2, 6e-5, 9.675e9, 6.58323e7,
    3.4999999999999996e-8, 3.4999999999999996e-8, 2.7e-9,
};
// The two routines' capacitors differ by about 1 %, which presets rely on.
inline constexpr SharedWahRow vg {
    "VGWah",
    712050.0, 1.515, 178012.5, 0.37875, 118.675, 0.0002525,
    1.175e8, 250.0, 326650.0, 0.695, 81662.5, 0.17375, 1.175, 2.5e-6, 4.03125e9, 2743012.5,
    8.66e-8, 8.36e-8, 6.4e-9,
};
} // namespace SharedWahRows

template <const SharedWahRow& row>
struct SharedWahVoicing
{
    static constexpr const char* dspName = row.dspName;

    // 5000 ohms at Q 0 up to 60000 at Q 1.
    static double qResistance (float q) { return (double) q * 55000.0 + 5000.0; }

    static double capacitance (float r, WahRoutine routine)
    {
        const double cv = routine == WahRoutine::oneChannel ? row.cvOneChannel : row.cvTwoChannels;
        return (1.0 - (double) r) * cv + row.c0;
    }

    static constexpr bool exponentialQ = true;

    static WahPolynomials polynomials (const WahComponents& k)
    {
        const double ra = k.ra, rb = k.rb, rq = k.rq, c = k.c;
        const double rab = ra * rb;
        const double n = row.n3 * ra + row.n3 * rb + row.n4 * rab;
        return {
            rq * (row.n1 * ra + row.n1 * rb + row.n2 * rab),
            n + row.n5 * ra * rq + row.n5 * rb * rq + row.n6 * rab * rq,
            c * rq * n,
            rq * (4.7e8 * ra + 4.7e8 * rb + 1000.0 * rab),
            row.d1 * ra + row.d1 * rb + row.d2 * rab + row.d3 * ra * rq + row.d3 * rb * rq + row.d4 * rab * rq,
            row.d5 * ra + row.d5 * rb + row.d6 * rab + row.d7 * ra * rq + row.d7 * rb * rq + row.d8 * rab * rq
                + row.d1 * c * ra * rq + row.d9 * c * rb * rq + row.d2 * c * rab * rq,
            c * rq * (row.d5 * ra + row.d10 * rb + row.d6 * rab),
        };
    }
};

using AXWahVoicing = SharedWahVoicing<SharedWahRows::ax>;
using VGWahVoicing = SharedWahVoicing<SharedWahRows::vg>;

// A wah circuit of a voicing: the coefficients of every sample from its
// controls (the taper t, the smoothed q and range r, each 0..1), and two
// histories (left, or the one channel, and right). Nothing is cached between
// samples.
template <class Voicing>
class WahCircuit
{
public:
    void setSampleRate (float fs)
    {
        // Doubled in single precision, then widened.
        k = (double) (2.0f * fs);
        k2 = k * k;
        k3 = k2 * k;
    }

    void resetBuffer()
    {
        left = {};
        right = {};
    }

    // The pot's halves of a taper: Ra = 100 k t, Rb = 100 k (1 - t), 1 - t
    // in single precision.
    static WahComponents components (float t, double rq, double c)
    {
        return { (double) t * 100000.0, (double) (1.0f - t) * 100000.0, rq, c };
    }

    // The digital coefficients of one sample's controls.
    WahCoefficients coefficients (float t, float q, float r, WahRoutine routine) const
    {
        return bilinear (Voicing::polynomials (components (t, Voicing::qResistance (q), Voicing::capacitance (r, routine))));
    }

    // One channel (the left history).
    double processOne (float t, float q, float r, float x)
    {
        return step (coefficients (t, q, r, WahRoutine::oneChannel), left, x);
    }

    // Two channels on one taper: one set of coefficients for both.
    void processLinked (float t, float q, float r, float xl, float xr, double& yl, double& yr)
    {
        const auto g = coefficients (t, q, r, WahRoutine::twoChannels);
        yl = step (g, left, xl);
        yr = step (g, right, xr);
    }

    // Two channels, each on its own taper, with the same Q resistance and
    // range capacitance.
    void processUnlinked (float tl, float tr, float q, float r, float xl, float xr, double& yl, double& yr)
    {
        const double rq = Voicing::qResistance (q), c = Voicing::capacitance (r, WahRoutine::twoChannels);
        yl = step (bilinear (Voicing::polynomials (components (tl, rq, c))), left, xl);
        yr = step (bilinear (Voicing::polynomials (components (tr, rq, c))), right, xr);
    }

private:
    struct History
    {
        double x1 = 0.0, x2 = 0.0, x3 = 0.0, y1 = 0.0, y2 = 0.0, y3 = 0.0;
    };

    WahCoefficients bilinear (const WahPolynomials& p) const
    {
        const double b1 = p.b1 * k, b2 = p.b2 * k2, b3 = p.b3 * k3;
        const double a0 = p.a0, a1 = p.a1 * k, a2 = p.a2 * k2, a3 = p.a3 * k3;
        return {
            b1 + b2 + b3, b1 - b2 - 3.0 * b3, -b1 - b2 + 3.0 * b3, -b1 + b2 - b3,
            a0 + a1 + a2 + a3, 3.0 * a0 + a1 - a2 - 3.0 * a3, 3.0 * a0 - a1 - a2 + 3.0 * a3, a0 - a1 + a2 - a3,
        };
    }

    static double step (const WahCoefficients& g, History& h, float input)
    {
        const double x = (double) input;
        double y = dsp::denormalGuard (
            (g.g0 * x + g.g1 * h.x1 + g.g2 * h.x2 + g.g3 * h.x3 - g.h1 * h.y1 - g.h2 * h.y2 - g.h3 * h.y3) / g.h0);
        // In silence the guard's rounding holds a tail in a dead band (1e-35
        // to 1e-28 by rate: the slow pole's step below half the guard's), and
        // the all-pole gain near DC (about 5e4) turns a nudge of any one value
        // into a lasting murmur. Four silent inputs and a tail 480 dB down end
        // it: the whole state goes to zero, where it stays.
        if (x == 0.0 && h.x1 == 0.0 && h.x2 == 0.0 && h.x3 == 0.0 && std::abs (y) < tailFloor
            && std::abs (h.y1) < tailFloor && std::abs (h.y2) < tailFloor)
            y = h.y1 = h.y2 = 0.0;
        h.x3 = h.x2;
        h.x2 = h.x1;
        h.x1 = x;
        h.y3 = h.y2;
        h.y2 = h.y1;
        h.y1 = y;
        return y;
    }

    static constexpr double tailFloor = 1e-24;

    double k = 88200.0, k2 = k * k, k3 = k2 * k;
    History left, right;
};
