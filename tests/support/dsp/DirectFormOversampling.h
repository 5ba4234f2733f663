#pragma once

#include <algorithm>
#include <type_traits>

// The oversampling low-passes as one 14th-order direct form, the way the
// stages ran them before the filters were factored into sections: the
// reference transfer function of the tests (run in quad precision) and the
// yardstick of the benchmarks (run in double).
namespace DirectFormOversampling
{
// Elliptic low-passes of order 14 at the oversampled rate, for factors 2, 4
// and 8. The numerator is symmetric: only b0..b7 are kept.
struct Coefficients
{
    double b[8];
    double a[15];
};

inline const Coefficients& coefficients (int power)
{
    static const Coefficients sets[3] = {
        { { 0.0028462845327064832, 0.010886888726810586, 0.03284602624029028, 0.07005326193424206,
            0.12429612759295457, 0.18209711240133666, 0.22858661889107285, 0.24586174381077103 },
          { 1.0, -3.1840752213550263, 8.637634353359518, -15.368514642542806, 23.268983350791885,
            -27.742059171359163, 28.32373566233029, -23.85694698324243, 17.09021028805063,
            -10.109781367028354, 4.942072900907159, -1.915983578719957, 0.5657188700588368,
            -0.11415132552863701, 0.01224324872765361 } },
        { { 0.00021791096865603215, -0.0011303776982491286, 0.003312494566371748, -0.006495390037302025,
            0.009661145993927195, -0.011523528582026734, 0.012106236912391972, -0.012072258839873609 },
          { 1.0, -9.963639453133228, 47.82777499025539, -145.98118315416983, 315.60553821166127,
            -510.2008881204604, 634.9992887824305, -617.4018375018146, 470.82046995089826,
            -280.0511622546579, 127.84371802259118, -43.421073740106515, 10.371309926711554,
            -1.5594949753264877, 0.11140404052839488 } },
        { { 2.7041144637563127e-05, -0.00026356116955055626, 0.0012305886506587113, -0.003662500729112032,
            0.007826542436558536, -0.012859889323169725, 0.01699960034655677, -0.01859562647954075 },
          { 1.0, -12.433714309750538, 72.27151281998046, -260.2351045712937, 648.3978577914551,
            -1182.3550704286988, 1626.9986157920805, -1716.110051959284, 1394.0895280822358,
            -867.8970934340031, 407.5717985779166, -139.99272241543122, 33.24480021917602,
            -4.885552597652736, 0.3351964495031028 } },
    };
    return sets[std::clamp (power, 1, 3) - 1];
}

// One filter in the number type T, past inputs and outputs newest first.
template <typename T>
struct Filter
{
    explicit Filter (int power) : c (coefficients (power)) {}

    T step (T in)
    {
        T acc = (T) c.b[0] * (in + x[13]) + (T) c.b[7] * x[6];
        for (int k = 1; k < 7; ++k)
            acc += (T) c.b[k] * (x[k - 1] + x[13 - k]);
        for (int k = 1; k <= 14; ++k)
            acc -= (T) c.a[k] * y[k - 1];
        if constexpr (std::is_same_v<T, double>)
        {
            // The denormal guard the stages ran with.
            acc += -1e-20;
            acc += 1e-20;
        }
        std::copy_backward (x, x + 13, x + 14);
        std::copy_backward (y, y + 13, y + 14);
        x[0] = in;
        y[0] = acc;
        return acc;
    }

    const Coefficients& c;
    T x[14] {};
    T y[14] {};
};

// One host sample up (zeros inserted, gain restored) and down again through
// the pair, the first sub-sample kept: what a stage with an identity chain
// does.
template <typename T>
struct UpDown
{
    explicit UpDown (int p) : power (p), up (p), down (p) {}

    T step (T in)
    {
        const int factor = 1 << power;
        T kept = 0;
        for (int k = 0; k < factor; ++k)
        {
            const T v = down.step (up.step (k == 0 ? in * (T) factor : (T) 0));
            if (k == 0)
                kept = v;
        }
        return kept;
    }

    int power;
    Filter<T> up, down;
};
} // namespace DirectFormOversampling
