#pragma once

#include <cmath>
#include <vector>

// The amplifier benchmarks' input: 110 Hz at 48 kHz, the right side slightly
// detuned, continued from phase.
inline void fillGuitarLikeBlock (std::vector<float>& left, std::vector<float>& right, double& phase)
{
    for (size_t i = 0; i < left.size(); ++i)
    {
        left[i] = (float) (0.4 * std::sin (phase));
        right[i] = (float) (0.4 * std::sin (phase * 1.01));
        phase += 2.0 * M_PI * 110.0 / 48000.0;
    }
}
