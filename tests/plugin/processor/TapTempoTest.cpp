// Tap tempo on its own: a tempo parameter of the test's own and a clock the
// test moves.
#include "plugin/processor/TapTempo.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
float normalisedOf (float bpm)
{
    return (bpm - 20.0f) / 460.0f;
}

struct Taps
{
    float parameter = normalisedOf (120.0f);
    std::vector<float> written;
    juce::int64 now = 1000000;
    TapTempo taps { [this] { return parameter; },
                    [this] (float normalised) {
                        parameter = normalised;
                        written.push_back (normalised);
                    } };

    Taps() { taps.setClock ([this] { return now; }); }

    void tapEvery (int intervalMs, int count)
    {
        for (int t = 0; t < count; ++t)
        {
            taps.tap();
            now += intervalMs;
        }
    }

    void advance (int ticks)
    {
        for (int t = 0; t < ticks; ++t)
            taps.advance();
    }
};
} // namespace

TEST (TapTempo, IntervalsSetTheTempoAndOneUndoPerSequence)
{
    struct Case
    {
        int intervalMs;
        int taps;
        int expectedTempo;
    };
    // 10 s between taps with no timer tick between them: still one sequence,
    // held to the lowest tempo.
    for (auto c : { Case { 500, 2, 120 }, Case { 500, 6, 120 }, Case { 100, 3, 480 }, Case { 2500, 2, 24 },
                    Case { 400, 4, 150 }, Case { 10000, 2, 20 } })
    {
        Taps f;
        f.tapEvery (c.intervalMs, c.taps);
        EXPECT_EQ (f.taps.getTappedTempo(), c.expectedTempo) << c.intervalMs;
        // The first tap writes nothing; every further one writes the tempo.
        ASSERT_EQ ((int) f.written.size(), c.taps - 1) << c.intervalMs;
        EXPECT_NEAR (20.0f + 460.0f * f.parameter, (float) c.expectedTempo, 1e-3f) << c.intervalMs;

        // The sequence ends on the twelfth tick after the last tap.
        f.advance (11);
        EXPECT_FALSE (f.taps.takeEndedChange().has_value()) << c.intervalMs;
        f.advance (1);
        const auto change = f.taps.takeEndedChange();
        EXPECT_EQ (change.has_value(), c.expectedTempo != 120) << c.intervalMs;
        if (change.has_value())
        {
            EXPECT_NEAR (change->from, 120.0f, 1e-3f);
            EXPECT_EQ (change->to, (float) c.expectedTempo);
            EXPECT_EQ (f.parameter, normalisedOf ((float) c.expectedTempo));
        }
        EXPECT_FALSE (f.taps.takeEndedChange().has_value()) << c.intervalMs;
        f.advance (20);
        EXPECT_FALSE (f.taps.takeEndedChange().has_value()) << c.intervalMs;
    }
}

TEST (TapTempo, AGapAboveThreeSecondsStartsANewSequence)
{
    Taps f;
    f.now = 0;
    f.taps.tap();
    f.now += 500;
    f.taps.tap();
    EXPECT_EQ (f.taps.getTappedTempo(), 120);
    f.advance (13);
    f.now += 3100;
    f.parameter = normalisedOf (90.0f);
    f.taps.tap(); // starts again, tempo untouched
    EXPECT_EQ (f.taps.getTappedTempo(), 120);
    EXPECT_EQ (f.parameter, normalisedOf (90.0f));
    f.now += 250;
    f.taps.tap();
    EXPECT_EQ (f.taps.getTappedTempo(), 240);

    // The new sequence's change starts from the tempo its first tap found.
    f.advance (12);
    const auto change = f.taps.takeEndedChange();
    ASSERT_TRUE (change.has_value());
    EXPECT_NEAR (change->from, 90.0f, 1e-3f);
    EXPECT_EQ (change->to, 240.0f);
}

TEST (TapTempo, TheTappedTempoShowsOnFivePollsAfterEachCountedTap)
{
    Taps f;
    // Nothing to show before a tap, nor after the tap that starts a sequence.
    EXPECT_FALSE (f.taps.countDisplayPoll());
    f.taps.tap();
    EXPECT_FALSE (f.taps.countDisplayPoll());

    for (int tap = 0; tap < 2; ++tap)
    {
        f.now += 500;
        f.taps.tap();
        for (int poll = 0; poll < 5; ++poll)
            EXPECT_TRUE (f.taps.countDisplayPoll()) << tap << "," << poll;
        EXPECT_FALSE (f.taps.countDisplayPoll()) << tap;
    }

    // A tap in the middle of the five starts them again.
    f.now += 500;
    f.taps.tap();
    EXPECT_TRUE (f.taps.countDisplayPoll());
    EXPECT_TRUE (f.taps.countDisplayPoll());
    f.now += 500;
    f.taps.tap();
    for (int poll = 0; poll < 5; ++poll)
        EXPECT_TRUE (f.taps.countDisplayPoll()) << poll;
    EXPECT_FALSE (f.taps.countDisplayPoll());
}
