#include "modules/fx/modulation/tremolo/PulsarLfos.h"

#include <cmath>

namespace PulsarWaves
{
void BentCosine::setSlope (float s)
{
    a = 0.225424f * (1.0f - 2.0f * s);
}

float BentCosine::at (float phase) const
{
    // c + a (2c^2 - 1) - a = c - 2a (1 - c^2): three bends fix +1 and -1.
    const double bend = (double) a;
    double c = std::cos (2.0 * 3.141592653589793 * (double) phase);
    for (int k = 0; k < 3; ++k)
        c = c + bend * (2.0 * c * c - 1.0) - bend;
    return (float) (0.5 * c + 0.5);
}

void Pulse::setSlope (float s)
{
    duty = 0.15f + 0.7f * s;
}

void Triangle::setSlope (float s)
{
    lowPoint = 0.0002f + 0.9996f * s;
    fall = 1.0f / lowPoint;
    // At the top of the slope nothing rises: the phase never reaches the low point.
    rise = lowPoint < 1.0f ? 1.0f / (1.0f - lowPoint) : 0.0f;
}
} // namespace PulsarWaves
