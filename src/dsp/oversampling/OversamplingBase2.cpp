#include "dsp/oversampling/OversamplingBase2.h"

#include <algorithm>

namespace Oversampling
{
Coefficients coefficientsFor (int power)
{
    if (power >= 1 && power <= 3)
        return designedSets[power - 1];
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
} // namespace Oversampling

void OversamplingBase2::resetOversamplingBuffer()
{
    interpolation = {};
    decimation = {};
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
    interpolation = {};
    decimation = {};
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
        preProcessFilter (sub[0]);
        for (int k = 1; k < factor; ++k)
            sub[k] = Oversampling::filterZero (coeffs, interpolation)[0];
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
        preProcessFilter (subL[0], subR[0]);
        for (int k = 1; k < factor; ++k)
            dsp::split (Oversampling::filterZero (coeffs, interpolation), subL[k], subR[k]);
        for (int k = 0; k < factor; ++k)
            postProcessFilter (subL[k], subR[k]);
        left[n] = (float) subL[0];
        right[n] = (float) subR[0];
    }
}
