/*
 * Wraps a pedal's chain in a dry/wet mix with input gain and metering. For each block, before()
 * stores the dry signal and scales the input in place, the chain runs on the same buffers, and
 * after() mixes the stored copy back in. The two calls must therefore come in pairs with the same
 * n, after reserve() has made room for it.
 */
#include "modules/pedals/frame/PedalWetPath.h"

#include <algorithm>
#include <cmath>

PedalWetPath::PedalWetPath (ModuleModel& moduleParameters, int inputVolumeIndex, int dryWetIndex)
    : parameters (moduleParameters), inputVolumeParameter (inputVolumeIndex), dryWetParameter (dryWetIndex)
{
}

void PedalWetPath::setSampleRate (float fs)
{
    inputVolume.setSampleRate (fs);
    dryWet.setSampleRate (fs);
    aligner.setSampleRate (fs);
    // Per-sample factor of a 200 ms fall: at 44.1 kHz it is exp(-1/8820), about 0.99989, so 8820
    // silent samples bring the meter to about 37 %.
    decay = std::exp (-1000.0f / (200.0f * fs));
}

void PedalWetPath::resetBuffer()
{
    inputVolume.resetBuffer();
    aligner.resetBuffer();
}

void PedalWetPath::resetCoeffs()
{
    inputVolume.resetCoeffs();
    aligner.resetCoeffs();
}

void PedalWetPath::rebuild (int power)
{
    aligner.setOversampling (power);
    aligner.resetBuffer();
    aligner.calc();
    // The module is silent or bypassed: the gain may jump.
    inputVolume.setValue (2.0f * parameters.getParameter (inputVolumeParameter));
    inputVolume.forceCalcParams();
    dryWet.jumpTo (parameters.getParameter (dryWetParameter));
    meter.store (0.0f, std::memory_order_relaxed);
}

void PedalWetPath::reserve (int n)
{
    const auto size = (size_t) std::max (n, 1);
    // Buffers only grow, and before() copies n samples unchecked, so the largest block must be
    // reserved first.
    for (auto* buffer : { &dryLeft, &dryRight })
        if (buffer->size() < size)
            buffer->assign (size, 0.0f);
}

void PedalWetPath::before (float* left, float* right, int n)
{
    inputVolume.setValue (2.0f * parameters.getParameter (inputVolumeParameter));
    dryWet.glideTo (parameters.getParameter (dryWetParameter));

    // Copied before the gain below overwrites the input, so the dry side keeps its original level.
    std::copy (left, left + n, dryLeft.data());
    if (right != nullptr)
    {
        std::copy (right, right + n, dryRight.data());
        aligner.process (dryLeft.data(), dryRight.data(), n);
        inputVolume.process (left, right, n);
    }
    else
    {
        aligner.process (dryLeft.data(), n);
        inputVolume.process (left, n);
    }

    float level = meter.load (std::memory_order_relaxed);
    for (int i = 0; i < n; ++i)
    {
        float v = std::abs (left[i]);
        if (right != nullptr)
            v = std::max (v, std::abs (right[i]));
        v = std::min (v, 1.0f);
        // A peak is taken at once and only the fall is smoothed: from 0.5, a sample of 0.8 gives
        // 0.8, while 0.3 gives 0.5 x decay.
        if (v > level)
        {
            level = v;
        }
        else
        {
            level *= decay;
            if (level < 2e-8f)
                level = 0.0f;
        }
    }
    meter.store (level, std::memory_order_relaxed);
}

namespace
{
// What leaves the pedal: below 1e-30 a float is on its way to a subnormal
// number (a decaying chain, a small level, a fade), so it is 0.
inline float toOutput (float v)
{
    return std::abs (v) < 1.0e-30f ? 0.0f : v;
}
} // namespace

void PedalWetPath::after (float* left, float* right, int n)
{
    crossfadeWithDry (dryWet, left, right, dryLeft.data(), dryRight.data(), n);
    // Done after the mix, so tiny values from either side are caught: 1e-31 becomes 0, 1e-20
    // passes.
    for (int i = 0; i < n; ++i)
        left[i] = toOutput (left[i]);
    if (right != nullptr)
        for (int i = 0; i < n; ++i)
            right[i] = toOutput (right[i]);
}
