#include "modules/fx/modulation/tremolo/PulsarLfos.h"

#include "dsp/core/WideVectors.h"

#include <cmath>

// The four-wide vectors pass only between always-inlined functions inside
// the AVX version, so no call between differently built code carries one.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace PulsarWaves
{
void BentCosine::setSlope (float s)
{
    a = 0.225424f * (1.0f - 2.0f * s);
}

namespace
{
// groups vectors of `lanes` phases at a time, the rest one by one.
template <class V, int lanes, int groups>
[[gnu::always_inline]] inline void bentCycles (const BentCosine& wave, float* phases, int n)
{
    int i = 0;
    for (; i + lanes * groups <= n; i += lanes * groups)
    {
        V v[groups];
        for (int g = 0; g < groups; ++g)
            for (int k = 0; k < lanes; ++k)
                v[g][k] = (double) phases[i + g * lanes + k];
        wave.bent (v);
        for (int g = 0; g < groups; ++g)
            for (int k = 0; k < lanes; ++k)
                phases[i + g * lanes + k] = (float) v[g][k];
    }
    for (; i < n; ++i)
        phases[i] = wave.onCycle (phases[i]);
}

void bentCyclesPortable (const BentCosine& wave, float* phases, int n)
{
    bentCycles<dsp::Pair, 2, 4> (wave, phases, n);
}

[[gnu::target ("avx")]] void bentCyclesWide (const BentCosine& wave, float* phases, int n)
{
    bentCycles<dsp::wideVectors::Quad, 4, 4> (wave, phases, n);
}

dsp::wideVectors::Choice wideChoice;
} // namespace

void BentCosine::onCycles (float* phases, int n) const
{
    if (wideChoice.wide())
        bentCyclesWide (*this, phases, n);
    else
        bentCyclesPortable (*this, phases, n);
}

void BentCosine::allowWideVectors (bool allowed)
{
    wideChoice.allow (allowed);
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
