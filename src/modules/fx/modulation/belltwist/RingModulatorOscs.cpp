#include "modules/fx/modulation/belltwist/RingModulatorOscs.h"

#include <cmath>

namespace RingModulatorWaves
{
float BentSquare::at (float phase) const
{
    double v[1] { (double) (phase - std::floor (phase)) };
    cosine.bent (v);
    const double c = 2.0 * v[0] - 1.0;
    return (float) (0.5 * std::tanh (25.0 * c) + 0.5);
}
} // namespace RingModulatorWaves
