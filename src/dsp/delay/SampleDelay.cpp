/*
 * Turns milliseconds into whole samples and keeps them inside a line sized from the rate, so
 * setSampleRate has to run before setDelayMs.
 */
#include "dsp/delay/SampleDelay.h"

#include <algorithm>
#include <cmath>

SampleDelay::SampleDelay (float maxDelay, int spareSlots) : maxDelayMs (maxDelay), spare (std::max (0, spareSlots))
{
    name = "SampleDelay";
}

void SampleDelay::setSampleRate (float fs)
{
    ModuleBase::setSampleRate (fs);
    const float slots = std::round (maxDelayMs * 0.001f * fs);
    buffer.setLength ((std::isfinite (slots) ? (double) slots : 1.0) + (double) spare);
    buffer.restartWriting();
    // A delay kept from a longer line must not reach past this one.
    delaySamples = std::min (delaySamples, buffer.getLength() - 1);
}

void SampleDelay::resetBuffer()
{
    buffer.forget();
    buffer.restartWriting();
}

void SampleDelay::setDelayMs (int ms)
{
    delayMs = std::max (0, ms);
    const float samples = std::round ((float) delayMs * 0.001f * sampleRate);
    const int last = buffer.getLength() - 1;
    // Tested before the cast, since converting NaN to int is undefined.
    delaySamples = std::isfinite (samples) ? (int) std::clamp (samples, 0.0f, (float) last) : 0;
}
