#include "plugin/processor/HostParameterCache.h"

void HostParameterCache::reset (bool keepInputChannel)
{
    for (int i = 0; i < HostParameters::count; ++i)
    {
        // Below every normalised value: the next report is a change.
        reported[(size_t) i] = -1.0f;
        if (! (i == HostParameters::inputChannel && keepInputChannel))
            values[(size_t) i] = HostParameters::getDefault (i);
    }
}

void HostParameterCache::markReported()
{
    for (size_t i = 0; i < values.size(); ++i)
        reported[i] = values[i].load();
}
