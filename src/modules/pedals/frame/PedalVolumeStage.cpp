/*
 * Multiplies each block by one ramped gain, picking up a new target once per block, before its
 * first sample.
 */
#include "modules/pedals/frame/PedalVolumeStage.h"

#include "dsp/core/DspCommon.h"

void PedalVolumeStage::setSampleRate (float fs)
{
    FxModuleBase::setSampleRate (fs);
    rampLength = dsp::bandLength (fs);
    rampCount = rampLength;
}

void PedalVolumeStage::resetCoeffs()
{
    rampCount = 0;
    rampStep = 0.0f;
    gain = 0.0f;
    lastTarget = 0.0f;
}

void PedalVolumeStage::takeTarget()
{
    const float t = getTarget();
    // Compared with the last target, not the gain: summed steps may end a rounding error away,
    // which would otherwise restart the ramp every block.
    if (t == lastTarget)
        return;
    rampStep = (t - gain) / (float) rampLength;
    rampCount = 0;
    lastTarget = t;
}

void PedalVolumeStage::process (float* block, int n)
{
    takeTarget();
    for (int i = 0; i < n; ++i)
        block[i] *= advance();
}

void PedalVolumeStage::process (float* left, float* right, int n)
{
    takeTarget();
    for (int i = 0; i < n; ++i)
    {
        const float g = advance();
        left[i] *= g;
        right[i] *= g;
    }
}
