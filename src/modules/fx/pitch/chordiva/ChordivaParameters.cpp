/*
 * Turns parameter values from 0 to 1 into the gains, ratios, cents, times and Q that the engine
 * uses.
 */
#include "modules/fx/pitch/chordiva/ChordivaParameters.h"

#include "modules/frame/StageLaws.h"

#include <algorithm>
#include <cmath>

namespace ChordivaParameters
{
float gainOf (float p)
{
    // At p = 0.8088788 the power is 16.5, giving 2 x 15.5 / 31 = 1.
    return 2.0f * (std::pow (2.0f, 5.0f * p) - 1.0f) / 31.0f;
}

float ratioOf (float p)
{
    return std::pow (2.0f, (48.0f * p - 24.0f) / 12.0f);
}

int centsOf (float p)
{
    return std::clamp ((int) std::lround (100.0f * p), 0, 100) - 50;
}

double attackSeconds (float p)
{
    return 4.0 * StageLaws::audioRiseDouble ((double) p) / 80.0;
}

float lowpassQOf (float p)
{
    return 0.707f + 2.121f * StageLaws::audioRise (p) / 80.0f;
}
} // namespace ChordivaParameters
