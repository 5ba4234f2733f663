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
    // std::round takes halves away from zero.
    sample = std::round (std::tanh (sample) * scale) * inverseScale;
}
