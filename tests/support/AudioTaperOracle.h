#pragma once

#include <cmath>

// The audio pot taper as its law states it, (81^x - 1) / 80 with the division
// as a product by 0.0125: 0 at x = 0, 0.1 at 0.5, 1 at 1. Written here from
// the law, apart from the production laws, so that the tests check them.
// Each form rounds every step in its own precision, as the pots do.
namespace TaperOracle
{
inline float audio (float x)
{
    return (std::pow (81.0f, x) - 1.0f) * 0.0125f;
}

inline double audioDouble (double x)
{
    return (std::pow (81.0, x) - 1.0) * 0.0125;
}

// The reverse taper, 1 - audio (1 - x): 0 at x = 0, 0.9 at 0.5, 1 at 1.
inline float reverseAudio (float x)
{
    return 1.0f - audio (1.0f - x);
}
} // namespace TaperOracle
