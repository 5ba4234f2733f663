#include "dsp/filters/ChebyFilter.h"

#include <cmath>

namespace
{
// ChebyFilter's own band edges: 136000 rather than 136200, and a 384 kHz band
// above 272400.
double chebyDesignRate (float rate)
{
    const double edges[] = { 23025, 34050, 46000, 68000, 92000, 136000, 184200, 272400 };
    const double designs[] = { 22050, 24000, 44100, 48000, 88200, 96000, 176400, 192000, 384000 };
    int band = 0;
    while (band < 8 && ! ((double) rate < edges[band]))
        ++band;
    return designs[band];
}
} // namespace

void ButterworthLow6::load (double designRate, double cutoff)
{
    if (const auto* design = FixedFilterDesigns::findButterworthLow6 (designRate, cutoff))
        core.load (*design);
    else
        core.clear();
}

void ChebyFilter::setTipe (float x)
{
    // Outside 1..3 every type means 20 kHz; the clamp keeps the conversion
    // defined for any input.
    const float t = std::ceil (2.0f * x + 1.0f);
    type = std::isfinite (t) ? (int) std::fmax (-1.0f, std::fmin (t, 4.0f)) : 0;
}

void ChebyFilter::calc()
{
    const double designRate = chebyDesignRate (sampleRate);
    double cutoff = 20000.0;
    if (designRate < 44100.0 || type == 1)
        cutoff = 10000.0;
    else if (type == 2)
        cutoff = 15000.0;
    load (designRate, cutoff);
}

void ChebyFilter2::calc()
{
    double designRate = 384000.0;
    if (type >= 0 && type <= 3)
        designRate = 44100.0 * (double) (1 << type);
    else if (type >= 4 && type <= 6)
        designRate = 48000.0 * (double) (1 << (type - 4));
    load (designRate, 20000.0);
}
