#pragma once

#include <cmath>
#include <complex>
#include <vector>

// The wah circuits as printed: each coefficient of the analogue transfer
// function H(s) = (b1 s + b2 s^2 + b3 s^3) / (a0 + a1 s + a2 s^2 + a3 s^3) a
// sum of monomials in Ra, Rb, Rq and C, transcribed term by term from the
// circuits' tables (never from the code), and what the tests measure on it.
namespace wah_oracle
{
using Complex = std::complex<double>;

struct Term
{
    double k;
    int ra, rb, rq, c; // powers
};
using Poly = std::vector<Term>;

struct Components
{
    double ra, rb, rq, c;
};

inline double value (const Poly& p, const Components& x)
{
    double sum = 0.0;
    for (const auto& t : p)
        sum += t.k * std::pow (x.ra, t.ra) * std::pow (x.rb, t.rb) * std::pow (x.rq, t.rq) * std::pow (x.c, t.c);
    return sum;
}

// b1, b2, b3, a0, a1, a2, a3.
struct Circuit
{
    Poly b1, b2, b3, a0, a1, a2, a3;
};

inline Circuit cbWah()
{
    return {
        { { 2.349765e10, 1, 0, 0, 0 }, { 2.349765e10, 0, 1, 0, 0 }, { 16377150, 1, 0, 1, 0 }, { 16377150, 0, 1, 1, 0 },
          { 49995, 1, 1, 0, 0 }, { 34.845, 1, 1, 1, 0 } },
        { { 8761775.25, 1, 0, 0, 0 }, { 8761775.25, 0, 1, 0, 0 }, { 18.642075, 1, 1, 0, 0 }, { 2.349765e10, 1, 0, 1, 1 },
          { 2.349765e10, 0, 1, 1, 1 }, { 49995, 1, 1, 1, 1 } },
        { { 12571242750.0, 1, 0, 0, 1 }, { 12571242750.0, 0, 1, 0, 1 }, { 26747.325, 1, 1, 0, 1 } },
        { { 1.551e13, 1, 0, 0, 0 }, { 1.551e13, 0, 1, 0, 0 }, { 4.7e8, 1, 0, 1, 0 }, { 4.7e8, 0, 1, 1, 0 },
          { 3.3e7, 1, 1, 0, 0 }, { 1000, 1, 1, 1, 0 } },
        { { 1.10309e10, 1, 0, 0, 0 }, { 1.10309e10, 0, 1, 0, 0 }, { 481750, 1, 0, 1, 0 }, { 481750, 0, 1, 1, 0 },
          { 23470, 1, 1, 0, 0 }, { 1.025, 1, 1, 1, 0 }, { 1.551e13, 1, 0, 1, 1 }, { 5.32125e14, 0, 1, 1, 1 },
          { 3.3e7, 1, 1, 1, 1 } },
        { { 257736.25, 1, 0, 0, 0 }, { 257736.25, 0, 1, 0, 0 }, { 0.548375, 1, 1, 0, 0 }, { 8.29785e12, 1, 0, 0, 1 },
          { 2.84686875e14, 0, 1, 0, 1 }, { 1.077945e10, 1, 0, 1, 1 }, { 3.6207765e11, 0, 1, 1, 1 },
          { 1.7655e7, 1, 1, 0, 1 }, { 22935, 1, 1, 1, 1 } },
        { { 5767005750.0, 1, 0, 0, 1 }, { 193711542750.0, 0, 1, 0, 1 }, { 12270.225, 1, 1, 0, 1 } },
    };
}

// The topology the AX and VG share, from its constants N1..N6 and D1..D10.
struct SharedConstants
{
    double n[7], d[11];
};

inline Circuit sharedWah (const SharedConstants& k)
{
    const auto& n = k.n;
    const auto& d = k.d;
    return {
        { { n[1], 1, 0, 1, 0 }, { n[1], 0, 1, 1, 0 }, { n[2], 1, 1, 1, 0 } },
        { { n[3], 1, 0, 0, 0 }, { n[3], 0, 1, 0, 0 }, { n[4], 1, 1, 0, 0 }, { n[5], 1, 0, 1, 0 }, { n[5], 0, 1, 1, 0 },
          { n[6], 1, 1, 1, 0 } },
        { { n[3], 1, 0, 1, 1 }, { n[3], 0, 1, 1, 1 }, { n[4], 1, 1, 1, 1 } },
        { { 4.7e8, 1, 0, 1, 0 }, { 4.7e8, 0, 1, 1, 0 }, { 1000, 1, 1, 1, 0 } },
        { { d[1], 1, 0, 0, 0 }, { d[1], 0, 1, 0, 0 }, { d[2], 1, 1, 0, 0 }, { d[3], 1, 0, 1, 0 }, { d[3], 0, 1, 1, 0 },
          { d[4], 1, 1, 1, 0 } },
        { { d[5], 1, 0, 0, 0 }, { d[5], 0, 1, 0, 0 }, { d[6], 1, 1, 0, 0 }, { d[7], 1, 0, 1, 0 }, { d[7], 0, 1, 1, 0 },
          { d[8], 1, 1, 1, 0 }, { d[1], 1, 0, 1, 1 }, { d[9], 0, 1, 1, 1 }, { d[2], 1, 1, 1, 1 } },
        { { d[5], 1, 0, 1, 1 }, { d[10], 0, 1, 1, 1 }, { d[6], 1, 1, 1, 1 } },
    };
}

inline const SharedConstants axConstants { { 0, 7120500, 15.15, 4272300, 9.09, 2848.2, 0.00606 },
                                           { 0, 2.82e8, 600, 3266500, 6.95, 1959900, 4.17, 28.2, 6e-5, 9.675e9,
                                             6.58323e7 } };
inline const SharedConstants vgConstants { { 0, 712050, 1.515, 178012.5, 0.37875, 118.675, 0.0002525 },
                                           { 0, 1.175e8, 250, 326650, 0.695, 81662.5, 0.17375, 1.175, 2.5e-6, 4.03125e9,
                                             2743012.5 } };

// A voicing as the tests know it: its circuit and its component laws.
struct Voicing
{
    Circuit circuit;
    bool cb;
    // The range capacitor's variable part (by routine for the VG) and its fixed part.
    double cvOne, cvTwo, c0;
};

inline Voicing cb() { return { cbWah(), true, 3.9e-8, 3.9e-8, 3e-9 }; }
inline Voicing ax() { return { sharedWah (axConstants), false, 3.4999999999999996e-8, 3.4999999999999996e-8, 2.7e-9 }; }
inline Voicing vg() { return { sharedWah (vgConstants), false, 8.66e-8, 8.36e-8, 6.4e-9 }; }

// The component values of the controls t, q, r (1 - t in single precision).
inline Components componentsOf (const Voicing& v, float t, float q, float r, bool twoChannels)
{
    const double rq = v.cb ? (1.0 - (double) q) * 1000.0 : (double) q * 55000.0 + 5000.0;
    const double cv = twoChannels ? v.cvTwo : v.cvOne;
    return { (double) t * 1e5, (double) (1.0f - t) * 1e5, rq, (1.0 - (double) r) * cv + v.c0 };
}

inline Complex analogue (const Circuit& h, const Components& x, Complex s)
{
    const Complex num = s * (value (h.b1, x) + s * (value (h.b2, x) + s * value (h.b3, x)));
    const Complex den = value (h.a0, x) + s * (value (h.a1, x) + s * (value (h.a2, x) + s * value (h.a3, x)));
    return num / den;
}

inline double magnitudeAt (const Circuit& h, const Components& x, double hz)
{
    return std::abs (analogue (h, x, Complex (0.0, 2.0 * M_PI * hz)));
}

// The Range knob's law as printed.
inline float rangeOf (float p)
{
    return -0.6020979f * p * p + 1.6042798f * p - 0.0026783217f;
}

struct Peak
{
    double hz, dB;
};

// The analogue response's highest point between 20 Hz and 20 kHz: a scan,
// then a golden-section search around the best point.
inline Peak peakOf (const Circuit& h, const Components& x)
{
    const auto m = [&] (double logHz) { return magnitudeAt (h, x, std::pow (10.0, logHz)); };
    double best = std::log10 (20.0), bestValue = 0.0;
    const int steps = 4000;
    const double from = std::log10 (20.0), to = std::log10 (20000.0);
    for (int i = 0; i <= steps; ++i)
    {
        const double l = from + (to - from) * i / steps;
        if (m (l) > bestValue)
        {
            bestValue = m (l);
            best = l;
        }
    }
    double a = best - (to - from) / steps, b = best + (to - from) / steps;
    const double g = (std::sqrt (5.0) - 1.0) / 2.0;
    for (int i = 0; i < 100; ++i)
    {
        const double c = b - g * (b - a), d = a + g * (b - a);
        if (m (c) > m (d))
            b = d;
        else
            a = c;
    }
    const double l = 0.5 * (a + b);
    return { std::pow (10.0, l), 20.0 * std::log10 (m (l)) };
}
} // namespace wah_oracle
