#include "dsp/oversampling/FixedIir2xOversampler.h"

#include "dsp/core/DspCommon.h"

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

double FixedIir2xFilter::process (double x) noexcept
{
    double y = b[0] * (x + xs[7]) + b[1] * (xs[0] + xs[6]) + b[2] * (xs[1] + xs[5]) + b[3] * (xs[2] + xs[4])
               + b[4] * xs[3];
    for (int k = 0; k < 8; ++k)
        y -= a[(size_t) k + 1] * ys[(size_t) k];
    y = dsp::denormalGuard (y);
    for (int k = 7; k > 0; --k)
    {
        xs[(size_t) k] = xs[(size_t) k - 1];
        ys[(size_t) k] = ys[(size_t) k - 1];
    }
    xs[0] = x;
    ys[0] = y;
    return y;
}

void FixedIir2xFilter::reset() noexcept
{
    xs.fill (0.0);
    ys.fill (0.0);
}

void FixedIir2xOversampler::reset() noexcept
{
    for (auto& f : interpolators)
        f.reset();
    for (auto& f : decimators)
        f.reset();
}
