// The Repetra Delay: identity and state, the delay laws, each engine's echo,
// the engine switch (lengths, the mix, the requests), the fades, silence,
// channels, rates and the audio thread.
#include "../../FxTestSupport.h"
#include "../DelayTestSupport.h"

#include "modules/fx/delay/repetra/ModuleFxRepetraAnalogDelayModel.h"

#include <gtest/gtest.h>

#include <memory>

namespace repetra_delay_test
{
using namespace fx_test;
using namespace delay_test;
using P = RepetraParameters::Index;
using Model = ModuleFxRepetraAnalogDelayModel;

// A model prepared on an engine (0, 1, 2) at fs in 64-sample blocks.
std::unique_ptr<Model> onEngine (int engine, float fs = 48000.0f, int inputs = 2)
{
    auto m = std::make_unique<Model>();
    m->setParameter (P::delayType, 0.5f * (float) engine);
    prepare (*m, fs, 64, inputs);
    return m;
}

// The delay targets of the three engines, which must agree.
float delayTarget (Model& m)
{
    const float d = m.getEngine0().getDelayLine().getDelay();
    EXPECT_EQ (m.getEngine1().getDelayLine().getDelay(), d);
    EXPECT_EQ (m.getEngine2().getDelayLine().getDelay(), d);
    return d;
}

TEST (RepetraDelay, IdentityParametersAndDefaultState)
{
    expectModelIdentity ({ 1905, "Repetra Delay", "3-in-1 classic bucket brigade delay units.", "Delay", "1.0.0" }, 7);
    Model m;
    expectParameterRows (m, { { "OnBypass", 1.0f }, { "kDelayType", 0.0f }, { "SyncOn", 0.0f }, { "Delay", 0.5f },
                              { "DelaySync", 0.5f }, { "Feedback", 0.5f }, { "Level", 0.5f } });
    EXPECT_EQ (stateTexts (*m.getModuleStateElement()),
               (std::vector<juce::String> { "OnBypass=true:boolean", "kDelayType=0:number", "SyncOn=false:boolean",
                                            "Delay=0.50000:number", "DelaySync=8:number", "Feedback=0.50000:number",
                                            "Level=0.50000:number" }));
}

TEST (RepetraDelay, StateTextsReadsAndHostileValues)
{
    const struct
    {
        int index;
        float value;
        const char* text;
    } written[] {
        { P::delaySync, 0.5f, "8" }, { P::delaySync, 0.53f, "8" },      { P::delayType, 0.5f, "1" },
        { P::delayType, 1.0f, "2" }, { P::delay, 0.123456f, "0.12346" }, { P::syncOn, 0.7f, "true" },
    };
    for (const auto& w : written)
    {
        Model m;
        m.setParameter (w.index, w.value);
        EXPECT_EQ (stateTexts (*m.getModuleStateElement())[(size_t) w.index].fromFirstOccurrenceOf ("=", false, false)
                       .upToFirstOccurrenceOf (":", false, false),
                   w.text)
            << w.index << " " << w.value;
    }
    expectStateValues<Model> ({
        { R"(<Value property="DelaySync" type="number">8</Value>)", P::delaySync, 0.5f },
        { R"(<Value property="kDelayType" type="number">1</Value>)", P::delayType, 0.5f },
        // No fourth engine: the last one.
        { R"(<Value property="kDelayType" type="number">3</Value>)", P::delayType, 1.0f },
        { R"(<Value property="kDelayType" type="number">-2</Value>)", P::delayType, 0.0f },
        { R"(<Value property="Delay" type="number">0.12346</Value>)", P::delay, 0.12346f },
        { R"(<Value property="Feedback" type="number">7</Value>)", P::feedback, 1.0f },
        { R"(<Value property="Level" type="number">nan</Value>)", P::level, keepsDefault },
        { R"(<Value property="SyncOn" type="boolean">true</Value>)", P::syncOn, 1.0f },
        { R"(<Value property="Unknown">1</Value><Value property="Level">0.25</Value>)", P::level, 0.25f },
        { R"(<Value property="level">0.25</Value>)", P::level, keepsDefault },
    });
    expectStateRoundTrip<Model> ({ 0.0f, 1.0f, 1.0f, 0.12345f, 9.0f / 16.0f, 0.87654f, 1.0f });
    expectPlayableAfterFilterState<Model> (R"(<FILTER><MODULEINOUT numInputsUsed="9" numOutputsUsed="-1"/><MODULESTATE>
           <Value property="kDelayType">1e39</Value><Value property="Feedback">2</Value><Value property="Delay">nan</Value>
           <Value property="DelaySync">-1e30</Value><Value property="SyncOn">true</Value></MODULESTATE></FILTER>)");
}

// The time each engine is given, free and synced.
TEST (RepetraDelay, TheDelayLaws)
{
    const struct
    {
        bool sync;
        float value, bpm, ms;
    } laws[] {
        { false, 0.0f, 120.0f, 20.0f },      { false, 0.5f, 120.0f, 160.0f }, { false, 1.0f, 120.0f, 300.0f },
        { false, 0.0035f, 120.0f, 20.0f },   { true, 0.5f, 120.0f, 375.0f },  { true, 0.625f, 120.0f, 500.0f },
        { true, 1.0f, 120.0f, 4000.0f },     { true, 1.0f / 32.0f, 120.0f, 41.5f },
        // 8 beats at 60 BPM: the line's longest.
        { true, 1.0f, 60.0f, 4000.0f },
    };
    for (const auto& law : laws)
    {
        auto m = onEngine (1);
        m->setBpm (law.bpm);
        set (*m, P::syncOn, law.sync ? 1.0f : 0.0f);
        set (*m, law.sync ? P::delaySync : P::delay, law.value);
        block (*m);
        EXPECT_FLOAT_EQ (delayTarget (*m), law.ms) << law.sync << " " << law.value << " at " << law.bpm;
    }

    // A tempo change alone retimes at the next block, gliding there.
    auto m = std::make_unique<Model>();
    m->setParameter (P::syncOn, 1.0f);
    prepare (*m, 48000.0f, 64);
    block (*m);
    const float before = m->getEngine0().getDelayLine().readDelayMs (0.0f);
    EXPECT_FLOAT_EQ (before, 375.0f);
    m->setBpm (60.0f);
    EXPECT_FLOAT_EQ (delayTarget (*m), 375.0f);
    block (*m);
    EXPECT_FLOAT_EQ (delayTarget (*m), 750.0f);
    const float gliding = m->getEngine0().getDelayLine().readDelayMs (0.0f);
    EXPECT_GT (gliding, before);
    EXPECT_LT (gliding, 380.0f);
}

// A burst at 1 kHz, then silence: what each engine makes of it (Feedback 0,
// Level as given, Delay 0.5: 160 ms = 7680 samples at 48 kHz).
std::vector<float> echoOfBurst (int engine, float level, float feedback = 0.0f)
{
    auto m = onEngine (engine);
    set (*m, P::feedback, feedback);
    set (*m, P::level, level);
    auto l = burst (24000, 1000.0, 48000.0, 20), r = l;
    run (*m, l, r, 64);
    return l;
}

TEST (RepetraDelay, EachEngineEchoesOnceAtFeedbackZeroWithTheLevelsLaw)
{
    const int d = 7680;
    for (int engine = 0; engine < 3; ++engine)
    {
        SCOPED_TRACE (engine);
        const auto y = echoOfBurst (engine, 0.5f);
        const auto dry = burst (24000, 1000.0, 48000.0, 20);
        // The dry burst passes unchanged until the echo arrives.
        for (int i = 0; i < d - 100; ++i)
            ASSERT_EQ (y[(size_t) i], dry[(size_t) i]) << i;
        const double burstEnergy = energy (dry, 0, 1000);
        const double echo = energy (y, (size_t) d - 100, (size_t) d + 2000);
        EXPECT_GT (echo, 0.01 * burstEnergy);
        // No second echo.
        EXPECT_LT (energy (y, 2 * (size_t) d - 100, 2 * (size_t) d + 2000), 1e-8 * echo);
        // The echo's level follows the Level law, linearly.
        const auto quieter = echoOfBurst (engine, 0.25f);
        EXPECT_NEAR (energy (quieter, (size_t) d - 100, (size_t) d + 2000) / echo, 0.25, 0.01);
    }
}

// Feedback makes a train of echoes, each one delay after the last.
TEST (RepetraDelay, FeedbackRepeatsTheEcho)
{
    const int d = 7680;
    for (int engine = 0; engine < 3; ++engine)
    {
        const auto y = echoOfBurst (engine, 0.5f, 0.6f);
        const double first = energy (y, (size_t) d - 100, (size_t) d + 2000);
        const double second = energy (y, 2 * (size_t) d - 100, 2 * (size_t) d + 2000);
        EXPECT_GT (second, 0.01 * first) << engine;
        EXPECT_LT (second, first) << engine;
    }
}

// Engine 2's loop holds both inverting emphasis stages: the feedback enters
// before the pre-emphasis and leaves after the de-emphasis, so at low
// frequencies each echo of a slow bump keeps the bump's sign (either tap of
// the others' engines would turn every other echo over).
TEST (RepetraDelay, EngineTwosLoopHoldsBothEmphasisStages)
{
    auto m = onEngine (2);
    set (*m, P::feedback, 0.5f);
    std::vector<float> x (4 * 7680, 0.0f);
    for (int i = 0; i < 960; ++i)
        x[(size_t) i] = (float) (0.2 * std::sin (M_PI * i / 960.0));
    auto r = x;
    run (*m, x, r, 64);
    const auto area = [&x] (int k) {
        double sum = 0.0;
        for (int i = k * 7680 - 200; i < k * 7680 + 3000; ++i)
            sum += (double) x[(size_t) i];
        return sum;
    };
    const double first = area (1), second = area (2), third = area (3);
    EXPECT_GT (first, 0.0);
    EXPECT_GT (second, 0.0);
    EXPECT_GT (third, 0.0);
    EXPECT_LT (second, first);
}

TEST (RepetraDelay, TheCrossfadeLengthFollowsTheRateBand)
{
    const struct
    {
        float fs;
        int length;
    } bands[] { { 32000.0f, 1024 }, { 44100.0f, 2048 }, { 48000.0f, 2048 }, { 96000.0f, 4096 }, { 192000.0f, 8192 } };
    for (const auto& band : bands)
    {
        auto m = onEngine (0, band.fs);
        set (*m, P::delayType, 1.0f);
        int samples = 0;
        do
        {
            block (*m, 1);
            ++samples;
        } while (m->getIncomingEngine() == 2 && samples < 20000);
        EXPECT_EQ (samples, band.length) << band.fs;
        EXPECT_EQ (m->getEngineInUse(), 2);
    }
}

// During a switch the output is the two engines, each rendered alone from
// the same input (the incoming one from silence), mixed by gains that add
// up to one.
TEST (RepetraDelay, TheSwitchMixesTheTwoEnginesRenderedAlone)
{
    for (const int inputs : { 1, 2 })
    {
        SCOPED_TRACE (inputs);
        auto switched = onEngine (0, 48000.0f, inputs), outgoing = onEngine (0, 48000.0f, inputs);
        auto before = noise (4800, 3), beforeRight = noise (4800, 4);
        auto copy = before, copyRight = beforeRight;
        run (*switched, before, beforeRight, 64);
        run (*outgoing, copy, copyRight, 64);

        set (*switched, P::delayType, 1.0f);
        auto incoming = onEngine (2, 48000.0f, inputs);
        // 3000 samples: the crossfade (2048) and beyond.
        auto x = noise (3000, 5), xRight = noise (3000, 6);
        auto a = x, aRight = xRight, b = x, bRight = xRight;
        run (*switched, x, xRight, 100);
        run (*outgoing, a, aRight, 100);
        run (*incoming, b, bRight, 100);
        for (size_t i = 0; i < x.size(); ++i)
        {
            const float in = (float) std::min<size_t> (i, 2048) / 2048.0f;
            ASSERT_NEAR (x[i], (1.0f - in) * a[i] + in * b[i], 1e-6f) << i;
            if (inputs == 2)
            {
                ASSERT_NEAR (xRight[i], (1.0f - in) * aRight[i] + in * bRight[i], 1e-6f) << i;
            }
        }
    }
}

// The requests met while a switch from engine 0 to 1 is half done (1024 of
// 2048 samples at 48 kHz), and the engine in use and incoming after them.
TEST (RepetraDelay, RequestsDuringASwitch)
{
    const struct
    {
        const char* what;
        int request, inUse, incoming, position;
    } cases[] {
        { "the incoming engine: nothing", 1, 0, 1, 1088 },
        { "the outgoing engine: the fade turns round", 0, 1, 0, 2048 - 1024 + 64 },
        { "the third engine: it waits", 2, 0, 1, 1088 },
    };
    for (const auto& c : cases)
    {
        auto m = onEngine (0);
        set (*m, P::delayType, 0.5f);
        for (int k = 0; k < 16; ++k)
            block (*m);
        ASSERT_EQ (m->getCrossfadePosition(), 1024);
        set (*m, P::delayType, 0.5f * (float) c.request);
        block (*m);
        EXPECT_EQ (m->getEngineInUse(), c.inUse) << c.what;
        EXPECT_EQ (m->getIncomingEngine(), c.incoming) << c.what;
        EXPECT_EQ (m->getCrossfadePosition(), c.position) << c.what;
        // Whatever came, the chosen engine ends in use, one switch later at most.
        for (int k = 0; k < 80; ++k)
            block (*m);
        EXPECT_EQ (m->getEngineInUse(), c.request) << c.what;
        EXPECT_EQ (m->getIncomingEngine(), -1) << c.what;
    }

    // The engine in use, with no switch running: nothing starts.
    auto m = onEngine (2), plain = onEngine (2);
    set (*m, P::delayType, 1.0f);
    auto l = noise (4096, 8), r = noise (4096, 9), l2 = l, r2 = r;
    run (*m, l, r, 64);
    run (*plain, l2, r2, 64);
    EXPECT_EQ (m->getIncomingEngine(), -1);
    EXPECT_EQ (l, l2);
    EXPECT_EQ (r, r2);
}

// The on switch and a switch overlapping: each fade keeps its own length.
TEST (RepetraDelay, OnAndOffDuringASwitchKeepBothLengths)
{
    auto m = onEngine (0);
    set (*m, P::delayType, 0.5f);
    set (*m, P::onBypass, 0.0f);
    for (int k = 0; k < 2; ++k)
        block (*m);
    // Fading out (216 samples) while the crossfade runs on.
    EXPECT_EQ (m->getCrossfadePosition(), 128);
    set (*m, P::onBypass, 1.0f);
    for (int k = 0; k < 30; ++k)
        block (*m);
    EXPECT_EQ (m->getCrossfadePosition(), 128 + 30 * 64);
    block (*m);
    EXPECT_EQ (m->getIncomingEngine(), -1);
    EXPECT_EQ (m->getEngineInUse(), 1);
}

// An engine switched in starts from silence: after the crossfade, the
// output is exactly the input until one delay after the first new input,
// however loud the old engine's echoes were.
TEST (RepetraDelay, ASwitchedInEngineEchoesOneDelayAfterItsFirstInput)
{
    for (int to = 1; to < 3; ++to)
    {
        auto m = onEngine (0);
        set (*m, P::feedback, 0.9f);
        auto loud = noise (9600, 2), loudRight = noise (9600, 3);
        run (*m, loud, loudRight, 64);
        // Back to engine 0 once first, so it is the outgoing one twice over.
        set (*m, P::delayType, 0.5f * (float) to);
        set (*m, P::feedback, 0.0f);
        auto quiet = constant (2048, 0.0f), quietRight = quiet;
        run (*m, quiet, quietRight, 64);
        ASSERT_EQ (m->getIncomingEngine(), -1);
        auto x = burst (12000, 1000.0, 48000.0, 20), xRight = x;
        const auto dry = x;
        run (*m, x, xRight, 64);
        for (int i = 0; i < 7680 - 100; ++i)
            ASSERT_EQ (x[(size_t) i], dry[(size_t) i]) << to << " " << i;
        EXPECT_GT (energy (x, 7680 - 100, 9680), 1e-3 * energy (dry, 0, 1000)) << to;
    }
}

TEST (RepetraDelay, AFadeOutClearsEveryEngineAndSilenceGivesExactZeros)
{
    for (int engine = 0; engine < 3; ++engine)
    {
        auto m = onEngine (engine);
        set (*m, P::feedback, 0.8f);
        EXPECT_EQ (peakWhenSwitchedOnAgainAfterAFadeOut (*m), 0.0f) << engine;
        Model quiet;
        quiet.setParameter (P::delayType, 0.5f * (float) engine);
        quiet.setParameter (P::feedback, 1.0f);
        EXPECT_TRUE (silentThroughAFadeOut (quiet, 2, 24000)) << engine;
    }
    // The same across a switch: both engines run silent.
    auto m = onEngine (0);
    set (*m, P::delayType, 1.0f);
    auto l = constant (4096, 0.0f), r = l;
    run (*m, l, r, 64);
    EXPECT_EQ (peak (l), 0.0f);
    EXPECT_EQ (peak (r), 0.0f);
}

// Separate states per channel: a silent right channel stays silent beside a
// loud left one, and the left is what mono processing makes of it.
TEST (RepetraDelay, StereoKeepsSeparateStatesPerChannel)
{
    for (int engine = 0; engine < 3; ++engine)
    {
        auto stereo = onEngine (engine, 48000.0f, 2), mono = onEngine (engine, 48000.0f, 1);
        set (*stereo, P::delayType, 0.5f * (float) ((engine + 1) % 3));
        set (*mono, P::delayType, 0.5f * (float) ((engine + 1) % 3));
        auto l = noise (12000, 4), r = constant (12000, 0.0f), m = l, unused = r;
        run (*stereo, l, r, 64);
        run (*mono, m, unused, 64);
        EXPECT_EQ (peak (r), 0.0f) << engine;
        EXPECT_EQ (l, m) << engine;
    }
}

TEST (RepetraDelay, FiniteAtEveryRateAndBlockSize)
{
    for (float fs : { 8000.0f, 44100.0f, 384000.0f })
        for (int size : { 1, 4096 })
        {
            auto m = onEngine (0, fs);
            set (*m, P::feedback, 1.0f);
            set (*m, P::level, 1.0f);
            set (*m, P::delay, 0.0f);
            auto l = noise ((int) (fs * 0.1f), 1, 1.0f), r = noise ((int) (fs * 0.1f), 2, 1.0f);
            for (size_t i = 0; i < l.size(); i += (size_t) size)
            {
                if (i > 0 && i % (size_t) (fs * 0.02f) < (size_t) size)
                    set (*m, P::delayType, (float) ((i / (size_t) size) % 3) * 0.5f);
                const int n = (int) std::min ((size_t) size, l.size() - i);
                m->processBlock (l.data() + i, r.data() + i, n);
            }
            EXPECT_EQ (firstUncleanSample (l), -1) << fs << " " << size;
            EXPECT_EQ (firstUncleanSample (r), -1) << fs << " " << size;
        }
}

TEST (RepetraDelay, TheAudioThreadNeitherAllocatesNorLocks)
{
    auto m = onEngine (0, 48000.0f);
    m->setExpectedSampleFrame (512, true);
    EXPECT_EQ (audioThreadAllocations (*m, 12,
                                       [&m] (int k) {
                                           set (*m, P::delayType, 0.5f * (float) (k % 3));
                                           set (*m, P::onBypass, k % 4 == 1 ? 0.0f : 1.0f);
                                           set (*m, P::syncOn, (float) (k % 2));
                                           m->setBpm (100.0f + (float) k);
                                       }),
               0);
}
} // namespace repetra_delay_test
