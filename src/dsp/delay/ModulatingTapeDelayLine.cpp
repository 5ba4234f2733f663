#include "dsp/delay/ModulatingTapeDelayLine.h"

#include <cmath>

void ModulatingTapeDelayLine::setDelay (float ms)
{
    // The shortest delay is read as 1 / rate milliseconds.
    delay.target = std::fmax (1.0f / sampleRate, std::fmin (maxDelay, ms));
}

void ModulatingTapeDelayLine::calcDelay()
{
    // Bounded so that an absurd maximum cannot overflow the count.
    const double length = std::floor ((double) sampleRate * (double) delay.target * 0.001 * 3.0);
    delay.length = length > 0.0 ? (int) std::fmin (length, 1.0e9) : 0;
    delay.start();
    // A glide shorter than a sample: the new delay applies at once.
    if (delay.length == 0)
    {
        delay.finish();
        wowDepth = 0.02f * delay.target;
    }
}

void ModulatingTapeDelayLine::calc()
{
    buffer.restartWriting();
    calcDelay();
    calcSweepWidth();
    tuneSmoother();
}

void ModulatingTapeDelayLine::forceCalcParams()
{
    ModulatingDelayBase::forceCalcParams();
    effectiveDelay = delay.target;
    wowDepth = 0.02f * delay.target;
}
