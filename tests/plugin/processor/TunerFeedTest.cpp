// The tuner feed: which channels reach the engine, and the requests MIDI
// makes and the window serves.
#include "plugin/processor/TunerFeed.h"

#include "modules/fx/tuner/ModuleTunerModel.h"

#include <gtest/gtest.h>

#include <vector>

TEST (TunerFeed, AStereoInputFeedsBothChannelsAndAnyOtherTheLeft)
{
    // Seen through the mute: the engine silences what it is fed.
    for (const bool stereo : { true, false })
    {
        TunerFeed feed;
        feed.prepare (48000.0f, 64, true);
        auto& engine = ModuleTunerModel::of (feed.getEngine());
        engine.setParameter (TunerYin::onParameter, 1.0f);
        engine.setParameter (TunerYin::muteParameter, 1.0f);

        std::vector<float> left (64, 0.25f), right (64, -0.5f);
        feed.feed (left.data(), right.data(), 64, stereo);
        for (int i = 0; i < 64; ++i)
        {
            EXPECT_EQ (left[(size_t) i], 0.0f) << stereo << " " << i;
            EXPECT_EQ (right[(size_t) i], stereo ? 0.0f : -0.5f) << stereo << " " << i;
        }
    }
}

TEST (TunerFeed, ARequestIsServedOnceAndTheWindowsOwnSwitchDropsIt)
{
    TunerFeed feed;
    EXPECT_FALSE (feed.isOn());
    EXPECT_FALSE (feed.takeRequest());

    feed.request (true);
    EXPECT_TRUE (feed.isOn());
    EXPECT_TRUE (feed.takeRequest());
    EXPECT_FALSE (feed.takeRequest());

    // Two requests before the window serves them: one, for the last state.
    feed.request (false);
    feed.request (true);
    EXPECT_TRUE (feed.takeRequest());
    EXPECT_TRUE (feed.isOn());
    EXPECT_FALSE (feed.takeRequest());

    feed.request (true);
    feed.setOn (false);
    EXPECT_FALSE (feed.isOn());
    EXPECT_FALSE (feed.takeRequest());
}
