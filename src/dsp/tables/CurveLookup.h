#pragma once

#include "dsp/core/StereoPair.h"

#include <algorithm>
#include <cmath>

// Lookup arithmetic shared by the curve-table readers. Indices are found by
// comparing the scaled input with the table ends before any conversion to
// int, so a huge or NaN input lands on an end instead of overflowing.
namespace CurveLookup
{
// Rate at which a stage of the given oversampling power runs: the factor is
// limited to 4 above 68100 Hz and to 2 above 136200 Hz.
inline float effectiveRate (float hostRate, int power)
{
    int factor = 1 << std::clamp (power, 0, 3);
    if (hostRate > 68100.0f)
        factor = std::min (factor, 4);
    if (hostRate > 136200.0f)
        factor = std::min (factor, 2);
    return hostRate * (float) factor;
}

// The rates of the eight rate classes of the curve tables.
inline constexpr double rateClasses[8] { 44100.0, 48000.0, 88200.0, 96000.0, 176400.0, 192000.0, 352800.0, 384000.0 };

// 0..7: the class of 44.1, 48, 88.2, 96, 176.4, 192, 352.8 or 384 kHz whose
// rate lies closest to `rate` by ratio, so a rate between the classes (32,
// 64 kHz...) always takes the same one, whatever rate came before. A rate
// that is not positive and finite takes class 0.
inline int rateIndex (double rate)
{
    if (! (rate > 0.0 && rate < 1.0e9))
        return 0;
    int best = 0;
    for (int r = 1; r < 8; ++r)
        if (std::abs (std::log (rate / rateClasses[r])) < std::abs (std::log (rate / rateClasses[best])))
            best = r;
    return best;
}

// The grid of a one-dimensional curve: n points from min to max.
struct Grid1
{
    int points = 0, count = 0, last = 0;
    float min = 0.0f, max = 0.0f, span = 0.0f, negMin = 0.0f, scale = 0.0f;

    void set (float minimum, float maximum, int samples)
    {
        points = count = samples;
        last = samples - 1;
        min = minimum;
        max = maximum;
        span = max - min;
        negMin = -min;
        scale = (float) last / span;
    }

    double position (double x) const { return (x + (double) negMin) * (double) scale; }
    dsp::Pair position (dsp::Pair x) const { return (x + (double) negMin) * (double) scale; }
};

// Position u on an axis of last index `last`: the two neighbours and the
// weight of the upper one; ends hold with weight 0.
struct AxisPoint
{
    int i0 = 0, i1 = 0;
    double a = 0.0;
};

inline AxisPoint axisPoint (double u, int last)
{
    if (! (u >= 0.0))
        return {};
    if (u >= (double) last)
        return { last, last, 0.0 };
    const int i = (int) u;
    return { i, i + 1, u - (double) i };
}

// Linear interpolation of a one-dimensional table of n entries.
inline double linear (const float* table, int last, double u)
{
    const auto p = axisPoint (u, last);
    return (double) table[p.i1] * p.a + (1.0 - p.a) * (double) table[p.i0];
}

// axisPoint for two positions at once, each lane to the bit as axisPoint
// gives it.
struct AxisPoints
{
    int i0[2], i1[2];
    dsp::Pair a;
};

inline AxisPoints axisPoints (dsp::Pair u, int last)
{
    const dsp::PairMask inside = u >= dsp::splat (0.0); // a NaN is not
    const dsp::Pair top = dsp::splat ((double) last);
    u = inside ? u : dsp::splat (0.0);
    u = u < top ? u : top;
    const auto i = __builtin_convertvector (u, dsp::IntPair);
    AxisPoints p;
    p.a = u - __builtin_convertvector (i, dsp::Pair);
    for (int k = 0; k < 2; ++k)
    {
        p.i0[k] = i[k];
        p.i1[k] = inside[k] != 0 ? std::min (i[k] + 1, last) : 0;
    }
    return p;
}

// linear for two positions at once, each lane to the bit as linear gives it.
inline dsp::Pair linear (const float* table, int last, dsp::Pair u)
{
    const auto p = axisPoints (u, last);
    const dsp::Pair lower { (double) table[p.i0[0]], (double) table[p.i0[1]] };
    const dsp::Pair upper { (double) table[p.i1[0]], (double) table[p.i1[1]] };
    return upper * p.a + (1.0 - p.a) * lower;
}

// Four-point Lagrange interpolation; holds table[n - 2] from u = n - 2 up and
// table[0] below u = 1.
inline float cubic (const float* table, int n, double u)
{
    if (! (u >= 1.0))
        return table[0];
    const int top = std::max (n - 2, 0);
    if (u >= (double) top)
        return table[top];
    const int i = (int) u;
    const double s = u - (double) i + 1.0;
    const double r = (double) table[i - 1] * ((s - 1.0) * (s - 2.0) * (s - 3.0)) * -0.1666666666666667
                     + (double) table[i] * (s * (s - 2.0) * (s - 3.0)) * 0.5
                     + (double) table[i + 1] * (s * (s - 1.0) * (s - 3.0)) * -0.5
                     + (double) table[i + 2] * (s * (s - 1.0) * (s - 2.0)) * 0.1666666666666667;
    return (float) r;
}

// One output of a rate-weighted principal-component table: value at a cell
// is bias[r] + sum over c of weights[8c + r] * grid[c * cells + cell], summed
// in single precision, bias last.
struct PcaOutput
{
    const float* grid = nullptr;
    const float* weights = nullptr;
    const float* bias = nullptr;
    int components = 0;

    float sum (int rate, int cell, int cells) const
    {
        float total = 0.0f;
        for (int c = 0; c < components; ++c)
            total += weights[8 * c + rate] * grid[c * cells + cell];
        return total + bias[rate];
    }

    double bilinear (int rate, const AxisPoint& x, const AxisPoint& y, int cols, int cells) const
    {
        return blend<double> (sum (rate, x.i0 * cols + y.i0, cells), sum (rate, x.i1 * cols + y.i0, cells),
                      sum (rate, x.i0 * cols + y.i1, cells), sum (rate, x.i1 * cols + y.i1, cells), x, y);
    }

    template <class Value>
    static Value blend (Value v00, Value v10, Value v01, Value v11, const AxisPoint& x, const AxisPoint& y)
    {
        return v00 * (1.0 - x.a) * (1.0 - y.a) + v10 * x.a * (1.0 - y.a) + v01 * (1.0 - x.a) * y.a
               + v11 * x.a * y.a;
    }
};

// One output summed ahead, a value per cell: blended as PcaOutput::bilinear
// blends its sums.
inline double bilinear (const float* values, const AxisPoint& x, const AxisPoint& y, int cols)
{
    const auto at = [values, cols] (int i, int j) { return (double) values[i * cols + j]; };
    return PcaOutput::blend (at (x.i0, y.i0), at (x.i1, y.i0), at (x.i0, y.i1), at (x.i1, y.i1), x, y);
}

// Both outputs of a two-output table summed ahead, the cells' values side by
// side (first output at 2 cell, second at 2 cell + 1): each lane blended as
// PcaOutput::bilinear blends its sums.
inline dsp::Pair bilinearPairs (const float* pairs, const AxisPoint& x, const AxisPoint& y, int cols)
{
    const auto at = [pairs, cols] (int i, int j)
    {
        const float* p = pairs + 2 * (i * cols + j);
        return dsp::Pair { (double) p[0], (double) p[1] };
    };
    return PcaOutput::blend (at (x.i0, y.i0), at (x.i1, y.i0), at (x.i0, y.i1), at (x.i1, y.i1), x, y);
}
} // namespace CurveLookup
