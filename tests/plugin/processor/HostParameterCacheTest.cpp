// The host parameter cache on its own: what it gives back, what counts as a
// change to report, and the preset reset.
#include "plugin/processor/HostParameterCache.h"

#include <gtest/gtest.h>

namespace HP = HostParameters;

TEST (HostParameterCache, ValuesOutsideTheParametersReadAsZero)
{
    HostParameterCache cache;
    for (int i = 0; i < HP::count; ++i)
        cache.setValue (i, 0.75f);
    for (const int index : { -1, (int) HP::count, 1000 })
        EXPECT_EQ (cache.getValue (index), 0.0f) << index;
    EXPECT_EQ (cache.getValue (0), 0.75f);
    EXPECT_EQ (cache.getValue (HP::count - 1), 0.75f);
}

TEST (HostParameterCache, AValueIsReportedOnceUntilItChanges)
{
    HostParameterCache cache;
    cache.reset (false);
    // After the reset even the default counts as a change.
    EXPECT_TRUE (cache.report (HP::outputVolume, HP::getDefault (HP::outputVolume)));
    EXPECT_FALSE (cache.report (HP::outputVolume, HP::getDefault (HP::outputVolume)));
    EXPECT_TRUE (cache.report (HP::outputVolume, 0.3f));
    EXPECT_FALSE (cache.report (HP::outputVolume, 0.3f));
    // Each parameter on its own.
    EXPECT_TRUE (cache.report (HP::inputVolume, 0.3f));

    // After a restore the values held count as reported.
    cache.reset (false);
    cache.setValue (HP::bpm, 0.4f);
    cache.markReported();
    EXPECT_FALSE (cache.report (HP::bpm, 0.4f));
    EXPECT_FALSE (cache.report (HP::onBypass, HP::getDefault (HP::onBypass)));
    EXPECT_TRUE (cache.report (HP::bpm, 0.5f));
}

TEST (HostParameterCache, TheResetGivesTheDefaultsAndKeepsALockedInputChannel)
{
    for (const bool keep : { false, true })
    {
        HostParameterCache cache;
        for (int i = 0; i < HP::count; ++i)
            cache.setValue (i, 2.0f / 3.0f);
        cache.reset (keep);
        for (int i = 0; i < HP::count; ++i)
        {
            const bool kept = keep && i == HP::inputChannel;
            EXPECT_EQ (cache.getValue (i), kept ? 2.0f / 3.0f : HP::getDefault (i)) << keep << " " << i;
        }
    }
}
