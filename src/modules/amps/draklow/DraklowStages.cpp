/*
 * Computes the analogue transfer functions of the Draklow filter stages. Each design function
 * turns a stage's controls into a denominator and a numerator in s, entry k being the s^k
 * coefficient, and writes them into arrays the caller provides. Most networks are constant tables
 * weighted by monomials of the controls and summed by one shared evaluator, while gain1 and afg1
 * write their coefficients directly. The mid bands first bend their frequency knob through an
 * interpolated taper into a resistance. Nothing here keeps changing state, so a result depends on
 * the arguments alone.
 */
#include "modules/amps/draklow/DraklowStages.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace DraklowDesigns
{
namespace
{
// A network's coefficients as polynomials in its controls: row k of den
// (num) holds the factors of the monomials, in the order the caller gives
// them, whose sum is the s^k coefficient.
template <int order, int terms>
struct Expanded
{
    double den[order + 1][terms];
    double num[order + 1][terms];

    // Overwrites order + 1 entries of both d and n, so they need no clearing but must be that
    // long. The compiler checks the number of monomials, not their order: a swapped pair would
    // silently give another network.
    void evaluate (const std::array<double, terms>& monomials, double* d, double* n) const
    {
        for (int k = 0; k <= order; ++k)
        {
            d[k] = 0.0;
            n[k] = 0.0;
            for (int t = 0; t < terms; ++t)
            {
                d[k] += den[k][t] * monomials[(size_t) t];
                n[k] += num[k][t] * monomials[(size_t) t];
            }
        }
    }
};

// Monomials 1, c, c^2.
std::array<double, 3> ofOne (double c)
{
    return { 1.0, c, c * c };
}

// Monomials 1, x, x^2, y, y^2, xy, xy^2, x^2y, x^2y^2.
std::array<double, 9> ofTwo (double x, double y)
{
    // The order is that of the table columns, with xy^2 ahead of x^2y. For x = 0.5 and y = 1 the
    // result is 1, 0.5, 0.25, 1, 1, 0.5, 0.5, 0.25, 0.25.
    return { 1.0, x, x * x, y, y * y, x * y, x * y * y, x * x * y, x * x * y * y };
}

// 100 kOhm pot; 68 k, 18 k, 27 k, 47 pF, 4.7 nF, 22 nF around it. The
// denominator depends on c only through c (1 - c).
constexpr Expanded<4, 3> contour1Table {
    { { 5.508e18, 4.284e19, -4.284e19 },
      { 1.8275301648e16, 1.2826278864e17, -1.2826278864e17 },
      { 2.50864400818368e12, 2.5402414830912e13, -2.5402414830912e13 },
      { 8.58859763411635e7, 1.23624541372262e9, -1.23624541372262e9 },
      { 249.463274438822, 3.69575221390848e3, -3.69575221390848e3 } },
    { { 5.508e18, 9.74032e19, -8.908e19 },
      { 1.825769808e16, 3.422998688e16, -4.8553088e16 },
      { 2.45029240512e12, 3.927470156352e13, -3.7096125408e13 },
      { 7.80548418144e7, 3.0765428325815e9, -2.7836348113728e9 },
      { 0.0, 0.0, 0.0 } }
};

// 2 kOhm pot in an inverting stage: only the numerator follows c, linearly.
constexpr Expanded<6, 2> contour2Table {
    { { -4.7e4, 0.0 },
      { -1.739141e3, 0.0 },
      { -17.07582194444, 0.0 },
      { -2.19348401407156e-2, 0.0 },
      { -1.49699582738016e-6, 0.0 },
      { -1.94188047871266e-11, 0.0 },
      { -6.04687571123328e-17, 0.0 } },
    { { 4.7e4, 0.0 },
      { 1.7389201e3, -940.0 },
      { 17.06764901997, 4.701598 },
      { 2.18546221903218e-2, -1.52728083994e-2 },
      { 1.39427910308565e-6, 5.5105202996448e-7 },
      { 1.2865693002624e-11, -3.867366051384e-12 },
      { 0.0, 0.0 } }
};

// 50 kOhm pot, legs c 50 k + 10 k and (1 - c) 50 k; no DC path.
constexpr Expanded<3, 3> contour3Table {
    { { 2.304e9, 2e9, -2.5e9 },
      { 1.089703104e8, 1.086182e8, -1.3577275e8 },
      { 4.16622751232e5, 4.60859056e5, -5.7607382e5 },
      { 59.07065472, 69.44476, -86.80595 } },
    { { 0.0, 0.0, 0.0 },
      { 1.9538112e7, 8.304351e7, -7.323525e7 },
      { 2.982595456e4, 1.207859688e5, -1.4171902e5 },
      { 13.4741376, 56.616098, -53.77295 } }
};

// Low 100 kOhm, high 1 MOhm.
constexpr Expanded<4, 9> lowHigh1Table {
    { { 3.86284e11, 0.0, 0.0, 8.7e11, -1e12, 0.0, 0.0, 0.0, 0.0 },
      { 2.69970362257e10, -2.26411698e10, -1.41082e7, 1.1864030725e11, -1.1873155e11, -1.001405e11, 1.00085e11, 1.15e7,
        0.0 },
      { 1.4645788835304e7, 2.490672602e6, -2.640250162e6, 7.502244288e7, -7.775692375e7, -2.2326755e7, 2.01157e7,
        3.30055e5, 1.881e6 },
      { 2.3276582604462e3, 2.51712837156e3, -2.51712837156e3, 1.06906547715e4, -1.2639672375e4, -350.2983, -1.827375e3,
        350.2983, 1.827375e3 },
      { 1.9882962e-3, 2.22156e-3, -2.22156e-3, 2.923965e-1, -2.923965e-1, 3.267e-1, -3.267e-1, -3.267e-1, 3.267e-1 } },
    { { 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0 },
      { -3.402e9, -2.268e10, 0.0, -1.5e10, 1.5e10, -1e11, 1e11, 0.0, 0.0 },
      { -1.1333258e7, -2.176e5, 6.8e4, -6.79097e7, 6.5185e7, -3.42e7, 3.2e7, 1.22e7, -1e7 },
      { -134.3034, -67.32, 67.32, -2.169981e4, 1.97505e4, -1.2078e4, 9.9e3, 1.2078e4, -9.9e3 },
      { 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0 } }
};

// Low and high 50 kOhm each.
constexpr Expanded<3, 9> lowHigh2Table {
    { { 1.444e5, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0 },
      { 4.8030693008e4, -3.058658e4, -5.5, 13.42, -5.5, -11.0, 0.0, 0.0, 0.0 },
      { 30.5869065856, 4.1183648, -3.09782, -4.71856e-1, -4.3076, -6.71, 2.75, 2.75, 0.0 },
      { 5.1884034048e-3, 4.9319424e-3, -3.42496e-3, -2.1998592e-3, -2.2176e-3, -4.4352e-3, 0.0, 3.08e-3, 0.0 } },
    { { 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0 },
      { -3.4272e3, -3.06e4, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0 },
      { -25.249498624, -7.86016e-1, 3.08e-1, -5.087456, 3.08e-1, -6.71, 2.75, 2.75, 0.0 },
      { -7.709442048e-4, -4.967424e-4, 3.4496e-4, -6.6350592e-3, 2.2176e-3, -4.4352e-3, 0.0, 3.08e-3, 0.0 } }
};

// In both s^3 rows the factors of x and x^2 are opposite, as are those of xy and x^2y. The first
// control thus enters there only through x (1 - x), and its two ends give the same s^3
// coefficient.
constexpr Expanded<3, 9> lowHigh3Table {
    { { 1.29e5, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0 },
      { 1.209576573e4, -1.0093e4, -2.5, 5.0, -2.5, -5.0, 0.0, 0.0, 0.0 },
      { 3.76147487174, 4.158326e-1, -4.67207e-1, -1.1970815e-1, -4.925755e-1, -8.25e-1, 4.125e-1, 4.125e-1, 0.0 },
      { 3.045337776096e-4, 2.4145968e-4, -2.4145968e-4, -1.3719513192e-4, -1.2290124e-4, -2.1714e-4, 0.0, 2.1714e-4,
        0.0 } },
    { { 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0 },
      { -1.797444e3, -1.0098e4, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0 },
      { -3.0863427672, -9.75744e-2, 4.62e-2, -6.8570865e-1, 7.3425e-2, -8.25e-1, 4.125e-1, 4.125e-1, 0.0 },
      { -4.44374056896e-5, -2.431968e-5, 2.431968e-5, -3.8299761192e-4, 1.2290124e-4, -2.1714e-4, 0.0, 2.1714e-4,
        0.0 } }
};

// Monomials 1, RH, RL, RH RL.
constexpr Expanded<3, 4> boostTable {
    { { 3.418122e14, 0.0, 0.0, 0.0 },
      { 9.875144432e10, 7.5198684e5, 1.60651734e8, 0.0 },
      { -1.04331352752e8, 255.236696, 8.486950290304e5, 3.534338148e-1 },
      { 0.0, 0.0, -24.51786789672, 1.88498131756e-3 } },
    { { -4.592652e14, 0.0, 0.0, 0.0 },
      { -3.75150695712e12, -1.01038344e6, -2.15854644e8, 0.0 },
      { -1.06294323168e8, -8.214617136e3, -8.857378030464e5, -4.748802168e-1 },
      { 0.0, 0.0, -24.97916594448, -1.93043502696e-3 } }
};

// Monomials 1, R, R^2, g, g^2, R g, R g^2.
constexpr Expanded<4, 7> midTable {
    { { 5.4e4, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0 },
      { 1.036233088e3, 7.938e-4, 0.0, -1.2, -1.0, 0.0, 0.0 },
      { 1.0714308e-3, 2.55506263936e-5, 2.538e-12, 1.033987592e-1, -1.03401034e-1, -2.068564e-5, -4.7e-9 },
      { 0.0, 2.641884476e-11, 4.8599555136e-14, 1.069156e-7, -1.069156e-7, 4.7528260824e-10, -4.859848598e-10 },
      { 0.0, 0.0, 5.0250332e-20, 0.0, 0.0, 5.0250332e-16, -5.0250332e-16 } },
    { { 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0 },
      { -1.034e3, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0 },
      { 0.0, -4.8598e-6, 0.0, -1.034e-1, 1.034e-1, -2.068e-5, 0.0 },
      { 0.0, 1.069156e-11, -4.8598e-14, 0.0, 0.0, -4.9667156e-10, 4.8598e-10 },
      { 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0 } }
};

// Taper points at k/9 (entries 1..10) with guard points around them.
constexpr float midLowPoints[14] { -1.5f,  0.0f,   0.565f, 0.75f,  0.841f, 0.896f, 0.931f,
                                   0.957f, 0.977f, 0.991f, 1.0f,   1.0f,   1.0f,   1.0f };
// The leading guard point sets the slope at the knob's start: 0.5 (0.554 + 1.5) = 1.027 per step
// of 1/9.
constexpr float midHighPoints[14] { -1.5f,  0.0f,   0.554f, 0.74f,  0.833f, 0.889f, 0.926f,
                                    0.952f, 0.972f, 0.988f, 1.0f,   1.0f,   1.0f,   1.0f };

// The high-mid network's fixed resistance steps up with the stage rate.
constexpr float midHighUpperRate = 68100.0f;
} // namespace

// Only the s^3 term of the numerator is non-zero, and it is proportional to the knob, so the knob
// scales the level without changing the shape of the response. It runs from 0, which is silence,
// to -1.7061e-7 at full gain.
void gain1 (const DraklowControls& c, double* den, double* num)
{
    // The 50 kOhm pot's two parts; the denominator depends on their sum only.
    const double b = 50000.0 * c.first, rest = 50000.0 * (1.0 - c.first), pot = b + rest;
    // With the pot's 50000 ohms, den[1] comes to 0.00235 + 0.0028476 = 0.0051976.
    den[0] = 1.0;
    den[1] = 4.7e-8 * pot + 0.0022 + 0.0006006000000000001 + 4.7000000000000004e-05;
    den[2] = pot * (1.034e-14 * 10000.0 + 1.551e-14 * 1820.0 + 2.209e-17 * 100000.0) + 1.3213199999999999e-06 + 1.034e-07
             + 2.8228200000000004e-08;
    den[3] = pot * (3.4122e-21 * 10000.0 * 1820.0 + 4.8598e-24 * 10000.0 * 100000.0 + 7.2897e-24 * 1820.0 * 100000.0)
             + 6.210204000000001e-11;
    den[4] = 1.603734e-30 * pot * 10000.0 * 1820.0 * 100000.0;
    for (int k = 0; k <= 4; ++k)
        num[k] = 0.0;
    num[3] = -3.4122e-21 * b * 10000.0 * 100000.0;
}

// A fixed third-order network, hence the unused controls. The zero s^0 term blocks DC, and the s^3
// terms leave a gain of about 0.139 at the top.
void afg1 (const DraklowControls&, double* den, double* num)
{
    const double d[4] { 1.131e-06, 3.4614401469999994e-08, 1.3487105745920402e-10, 3.3395117118660006e-15 };
    const double n[4] { 0.0, 1.577895327e-08, 3.970011882804002e-12, 4.64142901266e-16 };
    std::copy (d, d + 4, den);
    std::copy (n, n + 4, num);
}

// The DC gain follows the knob: 1 at c = 0, where both s^0 sums are 5.508e18, and 1.38312e19 /
// 5.508e18 = 2.511 at c = 1.
void contour1 (const DraklowControls& c, double* den, double* num)
{
    contour1Table.evaluate (ofOne (c.first), den, num);
}

// The DC gain stays at -1 for every c, since the knob moves only the numerator's s^1 to s^5 terms.
void contour2 (const DraklowControls& c, double* den, double* num)
{
    contour2Table.evaluate ({ 1.0, c.first }, den, num);
}

// At c = 0 the gain tends to 13.4741376 / 59.07065472 = 0.228 at high frequencies.
void contour3 (const DraklowControls& c, double* den, double* num)
{
    contour3Table.evaluate (ofOne (c.first), den, num);
}

// The numerator has neither an s^0 nor an s^4 term, so the response falls away at both ends of the
// spectrum.
void lowHigh1 (const DraklowControls& c, double* den, double* num)
{
    lowHigh1Table.evaluate (ofTwo (c.first, c.second), den, num);
}

// Unlike lowHigh1, the numerator keeps its highest power, so treble is not rolled off to nothing;
// with both controls at 0 the gain there tends to -0.149.
void lowHigh2 (const DraklowControls& c, double* den, double* num)
{
    lowHigh2Table.evaluate (ofTwo (c.first, c.second), den, num);
}

void lowHigh3 (const DraklowControls& c, double* den, double* num)
{
    lowHigh3Table.evaluate (ofTwo (c.first, c.second), den, num);
}

// Both controls act as switches, and exactly 0.5 counts as off. Neither resistance enters an s^0
// term, so the DC gain is -1.344 in all four settings.
void lowHighBoost3 (const DraklowControls& c, double* den, double* num)
{
    // Low boost: 6.8 kOhm, else 390 kOhm more; high boost: 22 kOhm, else 1 MOhm more.
    const double rl = c.first > 0.5 ? 6800.0 : 396800.0;
    const double rh = c.second > 0.5 ? 22000.0 : 1022000.0;
    // The table takes rh before rl, although the low control comes first in c.
    boostTable.evaluate ({ 1.0, rh, rl, rh * rl }, den, num);
}

// Shared by both mid bands: r is the resistance in ohms that the frequency knob yields, never the
// raw knob, and g the level control. The numerator lacks s^0 and s^4, so the band's signal
// vanishes at DC and far above it.
void midNetwork (double r, double g, double* den, double* num)
{
    midTable.evaluate ({ 1.0, r, r * r, g, g * g, r * g, r * g * g }, den, num);
}

void midLow (const DraklowControls& c, double* den, double* num)
{
    midNetwork (midLowResistance (c.first), c.second, den, num);
}

// Needs the stage rate as well as the knobs, so a rate change that crosses the threshold calls for
// a new design.
void midHigh (const DraklowControls& c, double* den, double* num)
{
    midNetwork (midHighResistance (c.first, c.rate), c.second, den, num);
}

// Maps a knob to 0..1 along the tabulated curve. A value that is not a number counts as 0, because
// clamp would let it through to the integer conversion. For the low table v = 0.5 gives x = 4.5, i
// = 4 under the default rounding to even, t = 0.5 and a result of about 0.9153.
double midTaper (MidTable table, double v)
{
    const float* y = table == MidTable::low ? midLowPoints : midHighPoints;
    // In 0..1 the nearest point i lies in 0..9, so i + 3 stays in the table.
    const float x = (float) (std::clamp (std::isnan (v) ? 0.0 : v, 0.0, 1.0) * 9.0);
    // The guard in front shifts the table by one, so point i is y[i + 1], the y1 below; at t = 0
    // the result is exactly that point.
    const int i = (int) std::nearbyint (x);
    const float t = x - (float) i;
    const float y0 = y[i], y1 = y[i + 1], y2 = y[i + 2], y3 = y[i + 3];
    // Catmull-Rom coefficients: the cubic passes through y1 at t = 0 and y2 at t = 1, and c1 is
    // the slope at y1, taken from its two neighbours.
    const float c1 = 0.5f * (y2 - y0);
    const float c3 = 1.5f * (y1 - y2) + 0.5f * (y3 - y0);
    const float c2 = y0 - y1 + c1 - c3;
    return (double) (((c3 * t + c2) * t + c1) * t + y1);
}

// Falls from 244000 ohms at v = 0 to 24000 at v = 1; the taper makes most of the drop come early,
// with about 42631 left at v = 0.5.
double midLowResistance (double v)
{
    return 24000.0 + 220000.0 * (1.0 - midTaper (MidTable::low, v));
}

// Below the threshold rate the range is 46400 down to 4400 ohms, from it upwards 46500 down to
// 4500. The rate is the one the stage runs at, so oversampling can change the choice.
double midHighResistance (double v, float rate)
{
    const double r0 = rate < midHighUpperRate ? 4400.0 : 4500.0;
    return r0 + 42000.0 * (1.0 - midTaper (MidTable::high, v));
}
} // namespace DraklowDesigns
