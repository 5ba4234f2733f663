#pragma once

#include "modules/fx/modulation/tremolo/PulsarLfos.h"

// The ring modulator's carriers and its LFO: output 0..1, one slope (the
// module's ModShape) bending each waveform. The cosine is the tremolo's bent
// cosine; the square takes the same bent cosine through a steep tanh; the
// triangle moves its peak width.
namespace RingModulatorWaves
{
// 0.5 tanh (25 c) + 0.5 of the bent cosine c: a soft-edged square whose duty
// cycle follows the slope (50 % at 0.5).
struct BentSquare
{
    PulsarWaves::BentCosine cosine;
    void setSlope (float s) { cosine.setSlope (s); }
    float at (float phase) const;
    // The square of a bent cosine's output (0..1) at the same phase and slope.
    static double ofCosine (double raised);
};

// From 1 at phase 0 down through 0.5 at v/2 to 0 at 0.5 and back up
// symmetrically; the peak width v = 0.62 s + 0.19 keeps 1 - v at least 0.19
// for a slope in 0..1.
struct PeakTriangle
{
    float width = 0.5f;
    void setSlope (float s) { width = 0.62f * s + 0.19f; }
    float at (float phase) const
    {
        const float v = width;
        if (phase < 0.5f * v)
            return 1.0f - phase / v;
        if (phase < 0.5f)
            return (0.5f - phase) / (1.0f - v);
        if (phase < 1.0f - 0.5f * v)
            return (phase - 0.5f) / (1.0f - v);
        return 0.5f + (phase - (1.0f - 0.5f * v)) / v;
    }
};
} // namespace RingModulatorWaves

using RingModulatorOsc = PulsarLfo<PulsarWaves::BentCosine>;
using RingModulatorOscSquare = PulsarLfo<RingModulatorWaves::BentSquare>;
using RingModulatorOscTriangle = PulsarLfo<RingModulatorWaves::PeakTriangle>;
