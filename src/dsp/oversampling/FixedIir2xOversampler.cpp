/*
 * Runs one step of a recursive low-pass for either a single channel or a pair, from one template
 * whose small overloads pick the lanes. Each step copies the stored inputs and outputs into
 * locals, computes the new output from them, then writes both histories back one place later. The
 * oversampler's interpolator and decimator hold separate histories, so its reset clears both.
 */
#include "dsp/oversampling/FixedIir2xOversampler.h"

#include "dsp/core/DspCommon.h"

// Must stay symmetric: step reads only b[0] to b[4] and reuses them for the mirrored taps.
const std::array<double, 9> FixedIir2xFilter::b { 0.0179811925752567, 0.0520184648868891, 0.111076083331042,
                                                  0.162692441967315,  0.186182187149753,  0.162692441967315,
                                                  0.111076083331042,  0.0520184648868891, 0.0179811925752567 };

const std::array<double, 9> FixedIir2xFilter::a { 1.0,
                                                  -1.87829739333524,
                                                  3.28029009339528,
                                                  -3.20117252326803,
                                                  2.63489105252041,
                                                  -1.42724211876421,
                                                  0.593608301928373,
                                                  -0.147910651653134,
                                                  0.0195517918473075 };

namespace
{
// The coefficients in both lanes, so a pair's products take them from memory
// whole instead of spreading each at every step.
struct LaneCoefficients
{
    std::array<dsp::Pair, 9> b, a;
};

const LaneCoefficients laneCoefficients = []
{
    LaneCoefficients c;
    for (size_t k = 0; k < 9; ++k)
    {
        c.b[k] = dsp::splat (FixedIir2xFilter::b[k]);
        c.a[k] = dsp::splat (FixedIir2xFilter::a[k]);
    }
    return c;
}();

// The history's value for a lane form: the first lane, or both.
double lanesOf (dsp::Pair p, double)
{
    return p[0];
}

dsp::Pair lanesOf (dsp::Pair p, dsp::Pair)
{
    return p;
}

void write (dsp::Pair& p, double v)
{
    // Lane 1 is left as it was, which preserves the second channel's history during a one-channel
    // step.
    p[0] = v;
}

void write (dsp::Pair& p, dsp::Pair v)
{
    p = v;
}
} // namespace

template <class Value>
Value FixedIir2xFilter::step (Value x) noexcept
{
    const auto bk = [] (size_t k) { return lanesOf (laneCoefficients.b[k], Value {}); };
    const auto ak = [] (size_t k) { return lanesOf (laneCoefficients.a[k], Value {}); };
    // The history read once; shifted below from these values, store by
    // store (a loop of moves became two library calls).
    Value in[8], out[8];
    for (size_t k = 0; k < 8; ++k)
    {
        in[k] = lanesOf (xs[k], Value {});
        out[k] = lanesOf (ys[k], Value {});
    }
    // in[k] is the input k + 1 steps back, so in[7] pairs with x under b[0], which equals b[8].
    Value y = bk (0) * (x + in[7]) + bk (1) * (in[0] + in[6]) + bk (2) * (in[1] + in[5]) + bk (3) * (in[2] + in[4])
              + bk (4) * in[3];
    for (size_t k = 0; k < 8; ++k)
        y -= ak (k + 1) * out[k];
    // Guarded before it is stored, so the feedback reads the same value the caller gets.
    y = dsp::denormalGuard (y);
    for (size_t k = 7; k > 0; --k)
    {
        write (xs[k], in[k - 1]);
        write (ys[k], out[k - 1]);
    }
    write (xs[0], x);
    write (ys[0], y);
    return y;
}

// The header's inline process calls need these instantiations, since the template's body is
// visible only here.
template double FixedIir2xFilter::step (double) noexcept;
template dsp::Pair FixedIir2xFilter::step (dsp::Pair) noexcept;

void FixedIir2xFilter::reset() noexcept
{
    xs.fill (dsp::splat (0.0));
    ys.fill (dsp::splat (0.0));
}

void FixedIir2xOversampler::reset() noexcept
{
    interpolator.reset();
    decimator.reset();
}
