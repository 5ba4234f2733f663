/*
 * Fixes the ramp length from the sample rate and stores new targets; storing one starts no ramp,
 * which waits for calc().
 */
#include "dsp/dynamics/SmoothVolume.h"

#include "dsp/core/DspCommon.h"

#include <cmath>

static_assert (std::atomic<double>::is_always_lock_free, "the target is shared with the audio thread");

void SmoothVolume::setSampleRate (float rate)
{
    CommonBase::setSampleRate (rate);
    ramp.setLength (dsp::bandLength (rate));
}

void SmoothVolume::setValue (float value)
{
    // A NaN let in here would reach the samples through the ramp.
    if (std::isfinite (value))
        targetValue.store ((double) value, std::memory_order_relaxed);
}
