// The Reverse Delay's circuit: its shelves, the segments its line replays
// backwards, the wet path's gain, ping-pong, full feedback under the op-amp
// limiter and the echo LED.
#include "../FxTestSupport.h"
#include "DelayTestSupport.h"

#include "modules/fx/delay/DelayCoreImpl.h"
#include "modules/fx/delay/reverse/ModuleFxReverseDelayModel.h"

#include <gtest/gtest.h>

#include <cmath>

namespace reverse_delay_test
{
using namespace fx_test;
using namespace delay_test;
using P = DelayParameters::Index;
using Model = ModuleFxReverseDelayModel;
namespace RD = ReverseDelayDesigns;

// The window at position n of a segment of n0 + 1 samples, as the line
// computes it in single precision.
double window (int n, int n0)
{
    const float inverse = std::min (1.0f, 1.0f / ((float) n0 + 1e-20f));
    const float centred = (float) n * inverse - 0.5f;
    return (double) std::max (0.0f, 1.0f - 4.0f * centred * centred);
}

TEST (ReverseDelay, TheShelvesAreTheirDesignsAndTogetherAnInvertedGainOfTwo)
{
    expectBilinearImage<ReverseDelayInputStage, RD::input> ("input");
    expectBilinearImage<ReverseDelayOutputStage, RD::output> ("output");
    const std::pair<double, double> figures[] { { 20.0, 0.14 }, { 100.0, 2.2 }, { 1000.0, 5.9 }, { 10000.0, 6.0 } };
    for (auto [hz, db] : figures)
        EXPECT_NEAR (decibels (analogueAt<RD::input> (hz)), db, 0.05) << hz << " Hz";
    for (double hz = 20.0; hz <= 20000.0; hz *= 1.01)
    {
        const Complex pair = analogueAt<RD::input> (hz) * analogueAt<RD::output> (hz);
        ASSERT_NEAR (decibels (pair), decibels (2.0), 0.06) << hz << " Hz";
        ASSERT_LT (pair.real(), 0.0) << hz << " Hz";
    }
}

// Depth 0: an impulse written k samples before a segment's first output
// (k = 1 .. N + 1) comes out 2k - 1 samples after it was written, weighted
// by the window at k - 1, and nothing else comes out. N = 0 and N = 1 are
// silent: every weight is the window's 0.
TEST (ReverseDelay, EachSegmentReplaysTheOneBeforeItBackwardsUnderTheWindow)
{
    for (int n0 : { 0, 1, 2, 7 })
        for (int k = 1; k <= n0 + 1; ++k)
        {
            SCOPED_TRACE (::testing::Message() << "N " << n0 << ", k " << k);
            ModulatingReverseDelayLine line;
            line.setSampleRate (8000.0f);
            line.setDelay (n0 == 0 ? 0.0f : ((float) n0 + 0.5f) / 8.0f);
            line.forceCalcParams();
            const int written = n0 + 1 - k, heard = written + 2 * k - 1;
            for (int t = 0; t < 3 * (n0 + 1); ++t)
            {
                double io = t == written ? 1.0 : 0.0, forward = 0.0;
                line.process (io, forward, 0.0f);
                ASSERT_EQ (io, t == heard ? window (k - 1, n0) : 0.0) << t;
            }
        }

    // Delay 0 through the module: no wet signal at all.
    Model m;
    m.setParameter (P::delay, 0.0f);
    m.setParameter (P::dryLevel, 0.0f);
    prepare (m, 48000.0f, 256, 1);
    auto l = noise (9600, 4), r = l;
    run (m, l, r, 256);
    EXPECT_EQ (peak (l), 0.0f);
}

// The longest synced delays: "1/1" at 100 BPM asks for 2400 ms and "2/1" at
// 60 BPM for 8000 ms, held at 4000. A segment then reads up to twice that
// back: each is still the reversal of what was written before it, not
// newer audio the buffer wrapped into.
TEST (ReverseDelay, TheLongestSyncedSegmentsReplayWhatCameBeforeThem)
{
    struct Case
    {
        float sync, bpm, ms;
    };
    for (const Case c : { Case { 15.0f / 16.0f, 100.0f, 2400.0f }, Case { 1.0f, 60.0f, 4000.0f } })
    {
        SCOPED_TRACE (c.ms);
        Model m;
        m.setParameter (P::delaySyncOn, 1.0f);
        m.setParameter (P::delaySync, c.sync);
        m.setBpm (c.bpm);
        prepare (m, 48000.0f, 256, 1);
        block (m, 256);
        EXPECT_EQ (m.getDelayLine().getDelay(), c.ms);

        // The module's line, as the module sets it up, written with noise.
        ModulatingReverseDelayLine line;
        line.setSampleRate (48000.0f);
        line.setMaxDelay (Model::maxDelayMs);
        line.setDelay (c.bpm == 60.0f ? 8000.0f : c.ms);
        line.forceCalcParams();
        const int n0 = (int) (c.ms * 48.0f);
        const auto x = noise (3 * (n0 + 1), 8);
        for (int t = 0; t < 3 * (n0 + 1); ++t)
        {
            double io = (double) x[(size_t) t], forward = 0.0;
            line.process (io, forward, 0.0f);
            const int segment = t / (n0 + 1), k = t % (n0 + 1);
            if (segment > 0)
            {
                ASSERT_EQ (io, window (k, n0) * (double) x[(size_t) (segment * (n0 + 1) - k - 1)]) << t;
            }
        }
    }
}

// Where the window is 1, the wet path's gain is 0.3 times the shelves'
// inverted 2: the output is -0.6 times the reversed input (4 kHz, where
// the shelves turn the phase by a few degrees only).
TEST (ReverseDelay, TheWetGainIsMinusPointSixAtTheWindowsMiddle)
{
    Model m;
    m.setParameter (P::feedback, 0.0f);
    m.setParameter (P::dryLevel, 0.0f);
    prepare (m, 48000.0f, 256, 1);
    const int n0 = 24000;
    auto l = sine (3 * (n0 + 1), 4000.0, 48000.0, 0.2), r = l;
    const auto x = l;
    run (m, l, r, 256);
    double cross = 0.0, power = 0.0;
    for (int k = n0 / 2 - 240; k < n0 / 2 + 240; ++k)
    {
        const double wet = (double) l[(size_t) (2 * (n0 + 1) + k)], reversed = (double) x[(size_t) (2 * (n0 + 1) - k - 1)];
        cross += wet * reversed;
        power += reversed * reversed;
    }
    EXPECT_NEAR (cross / power, -0.6, 0.006);
}

// Ping-pong, input on the right only: the left line's reversed echo comes in
// segment 1, the right one's (fed from the left's forward tap) in segment 2,
// then the left again in segment 3.
TEST (ReverseDelay, PingPongEchoesAlternateLeftRightLeft)
{
    Model m;
    m.setParameter (P::pingpongOn, 1.0f);
    m.setParameter (P::dryLevel, 0.0f);
    m.setParameter (P::feedback, 0.7f);
    m.setParameter (P::delay, 0.1f);
    prepare (m, 48000.0f, 256, 2);
    const int n0 = (int) DelayParameters::freeDelayMs (0.1f) * 48, span = n0 + 1;
    auto l = constant (5 * span, 0.0f), r = l;
    const auto b = burst (n0 / 4, 500.0, 48000.0, 5);
    std::copy (b.begin(), b.end(), r.begin() + n0 / 4);
    run (m, l, r, 256);
    const auto in = [span] (const std::vector<float>& y, int segment) {
        return energy (y, (size_t) (segment * span), (size_t) ((segment + 1) * span));
    };
    EXPECT_EQ (in (l, 0) + in (r, 0) + in (r, 1), 0.0);
    EXPECT_GT (in (l, 1), 1e-3);
    EXPECT_GT (in (r, 2), 1e-3 * in (l, 1));
    EXPECT_LT (in (l, 2), 1e-3 * in (r, 2));
    EXPECT_GT (in (l, 3), 1e-3 * in (r, 2));
    EXPECT_LT (in (r, 3), 1e-3 * in (l, 3));
}

// Feedback 1 and a held tone whose period fits the delay (1 kHz, 233 ms):
// the fed-back forward tap is held by the op-amp limiter, so the loop
// settles and the wet output stops growing over a minute at 48 kHz.
TEST (ReverseDelay, FullFeedbackOnAToneThatFitsTheDelaySettles)
{
    Model m;
    m.setParameter (P::feedback, 1.0f);
    m.setParameter (P::dryLevel, 0.0f);
    m.setParameter (P::delay, 0.3f);
    ASSERT_EQ (DelayParameters::freeDelayMs (0.3f), 233.0f);
    const int second = 48000;
    prepare (m, 48000.0f, 4800, 1);
    const auto tone = sine (second, 1000.0, 48000.0, 0.5);
    std::vector<double> tenSeconds (6, 0.0);
    for (int s = 0; s < 60; ++s)
    {
        auto l = tone, r = l;
        run (m, l, r, 4800);
        tenSeconds[(size_t) s / 10] += energy (l, 0, l.size());
        // What the line holds: the input through its shelf (at most 2 x 0.5)
        // plus the fed-back tap, at most the limiter's ceiling.
        ASSERT_LE (m.getDelayLine().largestHeld(), OpampLimiter::ceiling + 1.05) << s;
    }
    EXPECT_GT (tenSeconds[0], 0.0);
    EXPECT_LE (tenSeconds[5], tenSeconds[4] * (1.0 + 1e-6)) << "the last ten seconds no louder";
}

// Below the limiter's knee the fed-back tap is only rounded to single
// precision: a reference loop that does just that plays the same bits.
struct RoundingFeedbackCircuit : ReverseDelayCircuit
{
    template <class... X>
    void feedback (X&... tap)
    {
        ((tap = (double) (float) tap), ...);
    }
};

struct RoundingReverseDelay : FxFrame<DelayCore<RoundingFeedbackCircuit>>
{
    void readPresetElement (const juce::XmlElement*, juce::ActionListener*, bool) override {}
};

TEST (ReverseDelay, BelowTheKneeTheLimiterOnlyRoundsTheFedBackTap)
{
    for (bool pingPong : { false, true })
    {
        SCOPED_TRACE (pingPong);
        Model m;
        RoundingReverseDelay reference;
        std::vector<float> outputs[2];
        for (int k = 0; k < 2; ++k)
        {
            ModuleModel& e = k == 0 ? (ModuleModel&) m : (ModuleModel&) reference;
            e.setParameter (P::feedback, 0.9f);
            e.setParameter (P::delay, 0.2f);
            e.setParameter (P::depth, 0.5f);
            e.setParameter (P::stereoModOn, 1.0f);
            e.setParameter (P::pingpongOn, pingPong ? 1.0f : 0.0f);
            prepare (e, 48000.0f, 256, 2);
            auto l = noise (96000, 5, 0.3f), r = noise (96000, 6, 0.3f);
            run (e, l, r, 256);
            l.insert (l.end(), r.begin(), r.end());
            outputs[k] = l;
        }
        EXPECT_GT (peak (outputs[0]), 0.1f);
        EXPECT_EQ (outputs[0], outputs[1]);
    }
}

// The LED's period is the line's target: after a new delay it follows at
// once, while the plain tap still glides toward it.
TEST (ReverseDelay, TheLedFollowsTheTargetDelayAtOnce)
{
    Model m;
    prepare (m, 48000.0f, 240, 1);
    std::vector<float> l (240, 0.0f), r = l;
    m.processBlock (l.data(), r.data(), 240);
    set (m, P::delay, 0.2f);
    const float target = DelayParameters::freeDelayMs (0.2f);
    // Past the start of a new period, then the length of one lit stretch.
    int blocks = 0, lit = 0, litStretches = 0;
    bool was = m.getLedFlag();
    while (litStretches < 2 && blocks < 2000)
    {
        m.processBlock (l.data(), r.data(), 240);
        ++blocks;
        const bool now = m.getLedFlag();
        if (now && ! was)
            ++litStretches;
        if (now && litStretches == 1)
            ++lit;
        was = now;
    }
    EXPECT_EQ (m.getDelayLine().getDelay(), target);
    EXPECT_LT (m.getDelayLine().readDelayMs (0.0f), 450.0f) << "still gliding";
    EXPECT_NEAR (lit * 240, target * 48.0f * 0.5f, 240.0f);
}
} // namespace reverse_delay_test
