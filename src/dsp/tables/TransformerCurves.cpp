#include "dsp/tables/TransformerCurves.h"

#include "dsp/tables/CurveLookup.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace TransformerCurves
{
namespace
{
// Measured anchor entries of the upper half; the lower half mirrors them.
constexpr int anchorCount = 7;
constexpr int anchorEntries[anchorCount] = { 1024, 1280, 1536, 1792, 1900, 1950, 2047 };
constexpr double anchors[rates][anchorCount] = {
    { 0.000734037438, 0.37649292, 0.751932064, 1.1251223, 1.26884275, 1.29722772, 1.30536972 },
    { 0.000732943551, 0.375937524, 0.750849906, 1.12372071, 1.26851982, 1.29773257, 1.30563801 },
    { 0.000727242705, 0.373042104, 0.745202309, 1.11631867, 1.26642932, 1.30106783, 1.30713966 },
    { 0.000726677702, 0.372755028, 0.744641679, 1.11557522, 1.26617267, 1.30148381, 1.30729707 },
    { 0.00072373504, 0.371259562, 0.741719378, 1.11167696, 1.26467091, 1.30408495, 1.3081469 },
    { 0.0007234486, 0.371113974, 0.741434762, 1.11129557, 1.26451091, 1.30439269, 1.30823304 },
    { 0.000721957421, 0.370355948, 0.739952262, 1.1093023, 1.26362257, 1.30621679, 1.30868814 },
    { 0.000721812851, 0.370282454, 0.739808505, 1.10910865, 1.26353290, 1.3064206, 1.30873334 },
};
constexpr double normalisers[rates] = { 132863, 144392, 263207, 286256, 523816, 569909, 1045000, 1137182 };

using Curve = std::array<double, length>;

// Monotone cubic (Fritsch-Carlson) through the anchors and the centre, at
// positions measured from the centre 1023.5: exact at every anchor, increasing
// between them.
Curve build (const double* values)
{
    constexpr int knots = anchorCount + 1;
    double x[knots], y[knots], secant[knots - 1], slope[knots];
    x[0] = 0.0;
    y[0] = 0.0;
    for (int k = 0; k < anchorCount; ++k)
    {
        x[k + 1] = anchorEntries[k] - 1023.5;
        y[k + 1] = values[k];
    }
    for (int k = 0; k + 1 < knots; ++k)
        secant[k] = (y[k + 1] - y[k]) / (x[k + 1] - x[k]);
    // Odd symmetry: the slope at the centre is the secant through it.
    slope[0] = secant[0];
    for (int k = 1; k + 1 < knots; ++k)
    {
        const double h0 = x[k] - x[k - 1], h1 = x[k + 1] - x[k];
        const double w0 = 2.0 * h1 + h0, w1 = h1 + 2.0 * h0;
        slope[k] = (w0 + w1) / (w0 / secant[k - 1] + w1 / secant[k]);
    }
    slope[knots - 1] = std::max (0.0, secant[knots - 2] * 0.5);

    Curve curve {};
    int k = 0;
    for (int i = 1024; i < length; ++i)
    {
        const double e = i - 1023.5;
        while (k + 2 < knots && e > x[k + 1])
            ++k;
        const double h = x[k + 1] - x[k], t = (e - x[k]) / h;
        const double t2 = t * t, t3 = t2 * t;
        const double cubic = (2 * t3 - 3 * t2 + 1) * y[k] + (t3 - 2 * t2 + t) * h * slope[k]
                             + (-2 * t3 + 3 * t2) * y[k + 1] + (t3 - t2) * h * slope[k + 1];
        // Held under the centre's straight line, which the anchors lie under:
        // where the cubic bows above it the flux integrator gains more than
        // its leak and the core stays magnetised after a loud passage.
        const double v = std::min (cubic, secant[0] * e);
        curve[(size_t) i] = v;
        curve[(size_t) (length - 1 - i)] = -v;
    }
    // The anchors themselves, exactly.
    for (int a = 0; a < anchorCount; ++a)
    {
        curve[(size_t) anchorEntries[a]] = values[a];
        curve[(size_t) (length - 1 - anchorEntries[a])] = -values[a];
    }
    return curve;
}

const std::array<Curve, rates>& curves()
{
    static const std::array<Curve, rates> all = [] {
        std::array<Curve, rates> c;
        for (int r = 0; r < rates; ++r)
            c[(size_t) r] = build (anchors[r]);
        return c;
    }();
    return all;
}
} // namespace

const double* curve (int rateIndex)
{
    return curves()[(size_t) std::clamp (rateIndex, 0, rates - 1)].data();
}

double normaliser (int rateIndex)
{
    return normalisers[std::clamp (rateIndex, 0, rates - 1)];
}

double nominalRate (int rateIndex)
{
    return CurveLookup::rateClasses[std::clamp (rateIndex, 0, rates - 1)];
}
} // namespace TransformerCurves
