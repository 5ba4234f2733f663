/*
 * Sets the target of a gliding fractional delay; the glide itself starts in nextTaps, once the
 * target differs from lastTarget.
 */
#include "dsp/delay/SampleDelayF.h"

#include "dsp/core/DspCommon.h"

#include <algorithm>

void SampleDelayF::setSampleRate (float rate)
{
    ModuleBase::setSampleRate (rate);
    delay.length = dsp::bandLength (rate) * 16;
    // The extra slot makes the maximum reachable: 100 ms at 48 kHz is 4800 samples and asks for
    // 4801 slots.
    buffer.setLength (std::round ((double) maxDelay * 0.001 * (double) rate) + 1.0);
    // The old delay may not fit the new buffer.
    const float last = (float) (buffer.getLength() - 1);
    delay.target = std::min (delay.target, last);
    lastTarget = std::min (lastTarget, last);
    delay.current = std::min (delay.current, (double) last);
}

void SampleDelayF::setDelay (float ms)
{
    requestedDelay = ms;
    const float samples = ms * 0.001f * sampleRate;
    delay.target = samples > 0.0f ? std::min (samples, (float) (buffer.getLength() - 1)) : 0.0f;
}

void SampleDelayF::resetBuffer()
{
    buffer.clear();
    buffer.writeIndex = 0;
    // Equal targets keep nextTaps from starting a glide after the reset.
    lastTarget = delay.target;
    delay.current = (double) delay.target;
    delay.step = 0.0;
    delay.count = 0;
}
