#pragma once

#include "dsp/core/StereoPair.h"

#include <array>

// The fixed 8th-order recursive low-pass of the compressors' doubled rate:
// flat within 0.03 dB up to 0.2 of its rate, at least 59 dB down from 0.25
// (the host's Nyquist frequency), DC gain 1. Direct form I in double; the
// numerator is symmetric, so it takes five products. It holds two channels'
// histories side by side: one value runs the first channel alone (the
// second keeps its history), a pair runs both, each lane as the first
// channel alone computes it.
class FixedIir2xFilter
{
public:
    // b(0..8) and a(0..8), a(0) = 1.
    static const std::array<double, 9> b, a;

    double process (double x) noexcept { return step (x); }
    dsp::Pair process (dsp::Pair x) noexcept { return step (x); }
    void reset() noexcept;

private:
    template <class Value>
    Value step (Value x) noexcept;

    // The last eight inputs and outputs, most recent first.
    std::array<dsp::Pair, 8> xs {}, ys {};
};

// Two channels at twice the host rate through that low-pass, used both ways:
// a host sample is doubled and filtered, then 0 is filtered (interpolation);
// each sub-sample's result passes the decimation filter, of which the first
// sub-sample's output is the host output. One channel runs the filters'
// first lanes, two both lanes.
class FixedIir2xOversampler
{
public:
    void reset() noexcept;

    // One host sample of one channel: atDoubledRate (u) runs on each
    // sub-sample in place; returns the first sub-sample's decimated value.
    template <class AtDoubledRate>
    double process (float x, AtDoubledRate&& atDoubledRate) noexcept
    {
        double u = interpolator.process ((double) (x + x));
        atDoubledRate (u);
        const double out = decimator.process (u);
        u = interpolator.process (0.0);
        atDoubledRate (u);
        decimator.process (u);
        return out;
    }

    // One host sample of each channel: atDoubledRate (uL, uR) runs on each
    // pair of sub-samples in place.
    template <class AtDoubledRate>
    void process (float l, float r, double& outL, double& outR, AtDoubledRate&& atDoubledRate) noexcept
    {
        dsp::Pair u = interpolator.process (dsp::Pair { (double) (l + l), (double) (r + r) });
        double uL = u[0], uR = u[1];
        atDoubledRate (uL, uR);
        dsp::split (decimator.process (dsp::Pair { uL, uR }), outL, outR);
        u = interpolator.process (dsp::splat (0.0));
        uL = u[0];
        uR = u[1];
        atDoubledRate (uL, uR);
        decimator.process (dsp::Pair { uL, uR });
    }

private:
    FixedIir2xFilter interpolator, decimator;
};
