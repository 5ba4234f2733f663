#pragma once

#include <array>

// The fixed 8th-order recursive low-pass of the compressors' doubled rate:
// flat within 0.03 dB up to 0.2 of its rate, at least 59 dB down from 0.25
// (the host's Nyquist frequency), DC gain 1. Direct form I in double; the
// numerator is symmetric, so it takes five products.
class FixedIir2xFilter
{
public:
    // b(0..8) and a(0..8), a(0) = 1.
    static const std::array<double, 9> b, a;

    double process (double x) noexcept;
    void reset() noexcept;

private:
    // The last eight inputs and outputs, most recent first.
    std::array<double, 8> xs {}, ys {};
};

// Two channels at twice the host rate through that low-pass, used both ways:
// a host sample is doubled and filtered, then 0 is filtered (interpolation);
// each sub-sample's result passes the decimation filter, of which the first
// sub-sample's output is the host output. Each channel has its own pair.
class FixedIir2xOversampler
{
public:
    void reset() noexcept;

    // One host sample of one channel: atDoubledRate (u) runs on each
    // sub-sample in place; returns the first sub-sample's decimated value.
    template <class AtDoubledRate>
    double process (float x, AtDoubledRate&& atDoubledRate) noexcept
    {
        double u = interpolators[0].process ((double) (x + x));
        atDoubledRate (u);
        const double out = decimators[0].process (u);
        u = interpolators[0].process (0.0);
        atDoubledRate (u);
        decimators[0].process (u);
        return out;
    }

    // One host sample of each channel: atDoubledRate (uL, uR) runs on each
    // pair of sub-samples in place.
    template <class AtDoubledRate>
    void process (float l, float r, double& outL, double& outR, AtDoubledRate&& atDoubledRate) noexcept
    {
        double uL = interpolators[0].process ((double) (l + l));
        double uR = interpolators[1].process ((double) (r + r));
        atDoubledRate (uL, uR);
        outL = decimators[0].process (uL);
        outR = decimators[1].process (uR);
        uL = interpolators[0].process (0.0);
        uR = interpolators[1].process (0.0);
        atDoubledRate (uL, uR);
        decimators[0].process (uL);
        decimators[1].process (uR);
    }

private:
    std::array<FixedIir2xFilter, 2> interpolators, decimators;
};
