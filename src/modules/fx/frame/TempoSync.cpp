/*
 * Turns synced parameter values into beats, floors slow rates and holds the last usable host
 * tempo.
 */
#include "modules/fx/frame/TempoSync.h"

#include "plugin/documents/StateXml.h"

#include <cmath>

namespace TempoSync
{
float beatsOfRateSync (float value)
{
    // A value of 0.5 gives index 9, which is 0.6665 beats.
    const int index = StateXml::nearest ((double) value * rateSyncSteps);
    return index >= 0 && index <= rateSyncSteps ? rateSyncBeats[(size_t) index] : 1.0f;
}

float beatsOfDelaySync (float value)
{
    // A value of 0.5 gives index 8, which is 0.75 beats.
    const int index = StateXml::nearest ((double) (value * (float) delaySyncSteps));
    return index >= 0 && index <= delaySyncSteps ? delaySyncBeats[(size_t) index] : 0.5f;
}

float withFloor (float hz)
{
    // A NaN fails the comparison and so takes the floor.
    return hz >= minimumRate ? hz : minimumRate;
}

bool isUsableTempo (float bpm)
{
    return std::isfinite (bpm) && bpm > 0.0f;
}
} // namespace TempoSync

bool TempoFollower::follow (float hostBpm)
{
    if (! TempoSync::isUsableTempo (hostBpm) || hostBpm == applied)
        return false;
    applied = hostBpm;
    return true;
}
