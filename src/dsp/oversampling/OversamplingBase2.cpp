#include "dsp/oversampling/OversamplingBase2.h"

#include "dsp/core/DspCommon.h"

#include <algorithm>

namespace Oversampling
{
namespace
{
// Elliptic low-passes of order 14 at the oversampled rate, unity DC gain.
const Coefficients sets[3] = {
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
} // namespace

Coefficients coefficientsFor (int power)
{
    if (power >= 1 && power <= 3)
        return sets[power - 1];
    return {};
}

int cappedPower (int p, double fs)
{
    if (fs >= 68100.0 && fs < 136200.0 && p >= 3)
        return 2;
    if (fs >= 136200.0 && fs < 272400.0 && p >= 2)
        return 1;
    if (fs >= 272400.0 && p > 0)
        return 0;
    return p;
}

double filter (const Coefficients& c, FilterState& s, double x)
{
    const double* xs = s.x + s.newest; // xs[k] = x[n - 1 - k]
    const double* ys = s.y + s.newest;
    // Four partial sums, so the multiply-adds do not wait on one another.
    double s0 = c.b[0] * (x + xs[13]) + c.b[7] * xs[6];
    double s1 = c.b[1] * (xs[0] + xs[12]);
    double s2 = c.b[2] * (xs[1] + xs[11]);
    double s3 = c.b[3] * (xs[2] + xs[10]);
    s0 += c.b[4] * (xs[3] + xs[9]);
    s1 += c.b[5] * (xs[4] + xs[8]);
    s2 += c.b[6] * (xs[5] + xs[7]);
    for (int k = 1; k <= 12; k += 4)
    {
        s0 -= c.a[k] * ys[k - 1];
        s1 -= c.a[k + 1] * ys[k];
        s2 -= c.a[k + 2] * ys[k + 1];
        s3 -= c.a[k + 3] * ys[k + 2];
    }
    s0 -= c.a[13] * ys[12];
    s1 -= c.a[14] * ys[13];
    const double y = dsp::denormalGuard ((s0 + s1) + (s2 + s3));

    const int slot = s.newest == 0 ? 13 : s.newest - 1;
    s.x[slot] = s.x[slot + 14] = x;
    s.y[slot] = s.y[slot + 14] = y;
    s.newest = slot;
    return y;
}
} // namespace Oversampling

void OversamplingBase2::resetOversamplingBuffer()
{
    interpolationLeft = {};
    decimationLeft = {};
    interpolationRight = {};
    decimationRight = {};
}

void OversamplingBase2::setNumOfOversampling (int power)
{
    requestedPower = std::clamp (power, 0, 3);
}

void OversamplingBase2::calcOversampling()
{
    requestedPower = Oversampling::cappedPower (requestedPower, baseRate);
    oversampledRate = baseRate * (float) (1 << requestedPower);
}

void OversamplingBase2::recalcOversamplingCoeffs()
{
    coeffs = Oversampling::coefficientsFor (requestedPower);
    activePower = requestedPower;
    active = activePower != 0;
    resetOversamplingBuffer();
}

void OversamplingAlignment::resetBuffer()
{
    interpolationLeft = {};
    decimationLeft = {};
    interpolationRight = {};
    decimationRight = {};
}

void OversamplingAlignment::calcOversampling()
{
    activePower = Oversampling::cappedPower (requestedPower, sampleRate);
    // A request outside 1..3 leaves the filters without coefficients.
    const bool known = requestedPower >= 1 && requestedPower <= 3;
    if (! known)
        activePower = 0;
    coeffs = Oversampling::coefficientsFor (known ? activePower : 0);
}

void OversamplingAlignment::process (float* samples, int count)
{
    if (activePower == 0)
        return;
    const int factor = 1 << activePower;
    double sub[8];
    for (int n = 0; n < count; ++n)
    {
        sub[0] = (double) samples[n] * factor;
        for (int k = 1; k < factor; ++k)
            sub[k] = 0.0;
        for (int k = 0; k < factor; ++k)
            preProcessFilter (sub[k]);
        for (int k = 0; k < factor; ++k)
            postProcessFilter (sub[k]);
        samples[n] = (float) sub[0];
    }
}

void OversamplingAlignment::process (float* left, float* right, int count)
{
    if (activePower == 0)
        return;
    const int factor = 1 << activePower;
    double subL[8], subR[8];
    for (int n = 0; n < count; ++n)
    {
        subL[0] = (double) left[n] * factor;
        subR[0] = (double) right[n] * factor;
        for (int k = 1; k < factor; ++k)
            subL[k] = subR[k] = 0.0;
        for (int k = 0; k < factor; ++k)
            preProcessFilter (subL[k], subR[k]);
        for (int k = 0; k < factor; ++k)
            postProcessFilter (subL[k], subR[k]);
        left[n] = (float) subL[0];
        right[n] = (float) subR[0];
    }
}
