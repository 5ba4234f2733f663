/*
 * Derives the coefficients of the gain stage and of the tone and level network straight from knob
 * values. The functions keep no state, so equal knobs give equal coefficients.
 */
#include "modules/pedals/fuzz/vintage/VintageFuzzStages.h"

namespace
{
constexpr double vintagePotOhms = 100000.0;
} // namespace

double VintageFuzzDesigns::gainLeg (float gain)
{
    return (double) (10000.0f + 90000.0f * gain);
}

void VintageFuzzDesigns::gainStage (float gain, double* den, double* num)
{
    // The sides sum to 100 kOhm, but they carry different weights and their product appears, so
    // the denominator moves with the knob too: den[1] goes from 0.026051 at Fuzz 0 to 0.045851 at
    // Fuzz 1.
    const double ra = gainLeg (gain), rb = vintagePotOhms - ra;
    den[0] = 1.0;
    den[1] = 0.001851 + 4.4e-7 * ra + 2.2e-7 * rb;
    den[2] = 8.4788e-8 + 4.1756e-10 * ra + 4.0722e-10 * rb + 4.84e-14 * ra * rb;
    den[3] = 1.865336e-14 * (ra + rb) + 2.2748e-18 * ra * rb;
    num[0] = 0.0;
    num[1] = 0.0;
    num[2] = -4.84e-9 * ra;
    num[3] = 0.0;
}

void VintageFuzzDesigns::toneStage (float tone, float volume, double* den, double* num)
{
    const double rt1 = (double) (100000.0f * tone), rt2 = vintagePotOhms - rt1;
    const double rv1 = (double) (100000.0f * volume), s = rv1 + (vintagePotOhms - rv1);
    den[0] = 510000.0 + s;
    den[1] = 33949.476 + 0.51765 * rt1 + 0.518772 * rt2 + 0.0676896 * s + 1.015e-6 * rt1 * s + 1.0172e-6 * rt2 * s;
    den[2] = 9.59269608 + 2.9171439e-4 * rt1 + 2.9189952e-4 * rt2 + 9.3416598e-5 * s + 1.13883e-9 * rt1 * rt2
             + 1.710819e-9 * rt1 * s + 1.711182e-9 * rt2 * s + 2.233e-15 * rt1 * rt2 * s;
    den[3] = 3.39398829e-8 * rt1 + 3.998808e-8 * rt2 + 1.83889629e-8 * s + 5.590926e-13 * rt1 * rt2
             + 6.2564139e-13 * rt1 * s + 6.375006e-13 * rt2 * s + 1.09626e-18 * rt1 * rt2 * s;
    den[4] = 6.10929e-17 * (rt1 * rt2 + rt1 * s + rt2 * s) + 1.1979e-22 * rt1 * rt2 * s;
    num[0] = 0.0;
    num[1] = 0.0;
    num[2] = 3.7026e-5 * rv1 + 1.122e-9 * rt2 * rv1;
    num[3] = 1.221858e-8 * rv1 + 3.7026e-13 * (rt1 + rt2) * rv1;
    // With both knobs at 1 this equals den[4], 6.10929e-7, so the highest frequencies pass at
    // unity; at Tone 0 it is zero.
    num[4] = 6.10929e-17 * rt1 * rv1;
}
