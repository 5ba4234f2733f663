#include "dsp/nonlinear/BitReducer.h"

#include <algorithm>
#include <cmath>

void BitReducer::resetCoeffs()
{
    scale = 8388608.0;
    inverseScale = 1.0 / 8388608.0;
}

void BitReducer::calc()
{
    // Below one bit the steps would reach past full scale.
    const int bits = std::clamp (bitDepth.load (std::memory_order_relaxed), 1, 32);
    scale = std::ldexp (1.0, bits - 1);
    inverseScale = 1.0 / scale;
}

void BitReducer::process (double& sample)
{
    // tanh through one exponential is within 1e-15 of std::tanh; where that
    // cannot move the step (farther than the bound from a half step) it
    // picks the same step at a fraction of the cost, elsewhere std::tanh
    // decides. std::round takes halves away from zero.
    constexpr double bound = 1.0e-14;
    const double t = std::copysign (1.0 - 2.0 / (std::exp (2.0 * std::abs (sample)) + 1.0), sample);
    const double steps = t * scale;
    const double fromHalfStep = std::abs (steps - std::floor (steps) - 0.5);
    if (fromHalfStep > bound * scale)
        sample = std::round (steps) * inverseScale;
    else
        sample = std::round (std::tanh (sample) * scale) * inverseScale;
}
