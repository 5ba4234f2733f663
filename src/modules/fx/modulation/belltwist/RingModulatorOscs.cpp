/*
 * Makes the square carrier by steepening a bent cosine with tanh: 0.5 stays 0.5, while 0.6 already
 * gives nearly 1.
 */
#include "modules/fx/modulation/belltwist/RingModulatorOscs.h"

#include <cmath>

namespace RingModulatorWaves
{
float BentSquare::at (float phase) const
{
    double v[1] { (double) (phase - std::floor (phase)) };
    cosine.bent (v);
    return (float) ofCosine (v[0]);
}

double BentSquare::ofCosine (double raised)
{
    return 0.5 * std::tanh (25.0 * (2.0 * raised - 1.0)) + 0.5;
}
} // namespace RingModulatorWaves
