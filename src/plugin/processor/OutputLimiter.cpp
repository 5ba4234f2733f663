/*
 * Sets the limiter up from a clean state and brings its latency to the host.
 */
#include "plugin/processor/OutputLimiter.h"

#include "plugin/floor/MessageThread.h"

void OutputLimiter::prepare (float sampleRate, bool on)
{
    limiter.setSampleRate (sampleRate);
    limiter.reset();
    limiter.setOnOff (on ? 1 : 0);
    limiter.forceCalcParams();
}

void OutputLimiter::reportLatency (bool on)
{
    const int samples = latency (on);
    if (MessageThread::isCurrent())
    {
        // This report also covers a request still waiting for the timer.
        latencyDirty = false;
        owner.setLatencySamples (samples);
    }
    else
    {
        latencyDirty = true;
    }
}

void OutputLimiter::takeLatencyRequest (bool on)
{
    // Requests since the last call merge into one, told for the state given now.
    if (latencyDirty.exchange (false))
        owner.setLatencySamples (latency (on));
}
