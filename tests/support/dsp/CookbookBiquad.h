#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

// The cookbook low-pass or high-pass (Q 0.707 in single precision) at fs, its
// corner held to 0.45 fs, run over x in direct form: the oracle of the
// effects' fixed conditioning filters.
inline std::vector<double> cookbook (std::vector<double> x, bool highPass, double hz, double fs)
{
    const double w = 2.0 * M_PI * std::min (hz, 0.45 * fs) / fs, alpha = std::sin (w) / (2.0 * (double) 0.707f);
    const double c = std::cos (w), a0 = 1.0 + alpha;
    const double b0 = (highPass ? (1.0 + c) / 2.0 : (1.0 - c) / 2.0) / a0;
    const double b1 = (highPass ? -(1.0 + c) : 1.0 - c) / a0, a1 = -2.0 * c / a0, a2 = (1.0 - alpha) / a0;
    double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;
    for (auto& v : x)
    {
        const double y = b0 * v + b1 * x1 + b0 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = v;
        y2 = y1;
        y1 = y;
        v = y;
    }
    return x;
}
