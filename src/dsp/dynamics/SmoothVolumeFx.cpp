/*
 * Scales blocks by a gain that ramps sample by sample and then holds. Each process call first
 * compares the target with the one last seen and starts a ramp if they differ. It then runs the
 * ramp on a copy, stores the copy back and finishes the block at constant gain.
 */
#include "dsp/dynamics/SmoothVolumeFx.h"

#include "dsp/core/DspCommon.h"

#include <cmath>

void SmoothVolumeFx::setSampleRate (float fs)
{
    FxModuleBase::setSampleRate (fs);
    ramp.setLength (dsp::bandLength (fs));
}

void SmoothVolumeFx::resetCoeffs()
{
    ramp.clear();
}

void SmoothVolumeFx::calc()
{
    ramp.start (getValue());
}

void SmoothVolumeFx::setValue (float gain)
{
    if (std::isfinite (gain))
        targetValue.store (gain, std::memory_order_relaxed);
}

void SmoothVolumeFx::forceCalcParams()
{
    const float target = getValue();
    ramp.finish (target);
    // The jump has happened: without this the first change after it would
    // jump too instead of ramping.
    ramp.firstUpdate = false;
    // Marks the target as seen, or the next block would start a ramp towards a gain already
    // reached.
    lastSeenTarget = target;
}

void SmoothVolumeFx::checkTarget()
{
    const float target = getValue();
    if (lastSeenTarget != target || std::isnan (lastSeenTarget))
    {
        calc();
        // calc() reads the target again; if it changed in between, the older value kept here makes
        // the next block start another ramp.
        lastSeenTarget = target;
    }
}

void SmoothVolumeFx::process (float* block, int n)
{
    checkTarget();
    // A local copy stays in registers: the block's floats could alias the
    // member.
    auto local = ramp;
    int i = 0;
    for (; i < n && local.isRunning(); ++i)
        block[i] *= local.advance (targetValue);
    ramp = local;
    // A ramp longer than the block leaves i at n, so the second loop does nothing and the next
    // block carries on.
    const float gain = local.current;
    for (; i < n; ++i)
        block[i] *= gain;
}

void SmoothVolumeFx::process (float* left, float* right, int n)
{
    checkTarget();
    auto local = ramp;
    int i = 0;
    for (; i < n && local.isRunning(); ++i)
    {
        const float gain = local.advance (targetValue);
        left[i] *= gain;
        right[i] *= gain;
    }
    ramp = local;
    const float gain = local.current;
    for (; i < n; ++i)
    {
        left[i] *= gain;
        right[i] *= gain;
    }
}
