// The delay frame's rules as they play in the Analog Delay: laws, tempo,
// fades, the LED, routing, "MODULESTATE", threads and memory.
#include "../FxTestSupport.h"
#include "DelayTestSupport.h"

#include "modules/fx/delay/analog/ModuleFxAnalogDelayModel.h"
#include "plugin/documents/SafeXml.h"
#include "plugin/floor/ModuleFactory.h"
#include "support/AllocationCounter.h"
#include "support/dsp/SignalChecks.h"
#include "support/modules/ModuleTestSupport.h"
#include "support/ui/WidgetHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <thread>

using namespace fx_test;
using namespace delay_test;
using P = DelayParameters::Index;
using Model = ModuleFxAnalogDelayModel;

namespace
{

// The Delay value whose free time is `seconds`.
float delayFor (double seconds)
{
    // Inverse of the free delay law, seconds = (9^v - 1) / 4. At v = 0.5 that is (3 - 1) / 4 = 0.5
    // s and at v = 1 it is 2 s, which are also rows of the laws table below.
    return (float) (std::log (1.0 + 4.0 * seconds) / std::log (9.0));
}
} // namespace

TEST (DelayFrame, FactoryMakesTheAnalogDelayWithItsIdentityAndParameters)
{
    expectModelIdentity ({ 1901, "Analog Delay", "Dark and mushy, inspired by the bucket brigade delay pedals.", "Delay" },
                         13);
    auto m = createNewModuleModel (1901);
    const char* names[] { "OnBypass",    "PingpongOn", "DelaySyncOn", "Delay",    "DelaySync", "Feedback", "StereoModOn",
                          "RateSyncOn", "Rate",       "RateSync",    "Depth",    "DryLevel",  "WetLevel" };
    // The two sync defaults lie on steps of their lists: 0.625 is step 10 of 16 and 1/6 is step 3
    // of 18, the same integers the default state writes.
    const float defaults[] { 1.0f, 0.0f, 0.0f, 0.5f, 0.625f, 0.5f, 0.0f, 0.0f, 0.5f, 1.0f / 6.0f, 0.0f, 0.5f, 0.5f };
    for (int i = 0; i < 13; ++i)
    {
        EXPECT_STREQ (m->getParameterName (i), names[i]);
        EXPECT_EQ (m->getDefaultParameter (i), defaults[i]);
        EXPECT_EQ (m->getParameter (i), defaults[i]);
    }
    // Indices just outside 0 to 12 must answer with an empty name and a default of 0 instead of
    // reading past the table.
    EXPECT_STREQ (m->getParameterName (13), "");
    EXPECT_EQ (m->getDefaultParameter (-1), 0.0f);
}

// ---- laws and tempo ------------------------------------------------------------

TEST (DelayFrame, LawsAsOneTable)
{
    // Free delays are floored to whole milliseconds: 0.25 gives (9^0.25 - 1) / 4 = 0.18301 s, so
    // 183. Synced ones are not: a quarter at 90 BPM is 60000 / 90 = 666.6667 ms. The tie row is
    // 0.53125 * 16 = 8.5, which rounds to the even step 8, a dotted eighth of 0.75 beats or 375 ms
    // at 120. A synced rate is one cycle per note: 1/1 at 120 is four beats, 2 s, hence 0.5 Hz.
    const struct Case
    {
        const char* what;
        std::vector<std::pair<int, float>> settings;
        float bpm;
        float delayMs; // the line's target; < 0: not checked
        float rateHz;  // the LFO's; < 0: not checked
    } cases[] {
        { "Delay 0", { { P::delay, 0.0f } }, 120.0f, 0.0f, 2.0f },
        { "Delay 0.25", { { P::delay, 0.25f } }, 120.0f, 183.0f, -1.0f },
        { "Delay 0.5", { { P::delay, 0.5f } }, 120.0f, 500.0f, -1.0f },
        { "Delay 0.75", { { P::delay, 0.75f } }, 120.0f, 1049.0f, -1.0f },
        { "Delay 1", { { P::delay, 1.0f } }, 120.0f, 2000.0f, -1.0f },
        { "0.3004 s floored", { { P::delay, delayFor (0.3004) } }, 120.0f, 300.0f, -1.0f },
        { "Rate 0 at the floor", { { P::rate, 0.0f } }, 120.0f, -1.0f, 0.01f },
        { "Rate 0.5", { { P::rate, 0.5f } }, 120.0f, -1.0f, 2.0f },
        { "Rate 1", { { P::rate, 1.0f } }, 120.0f, -1.0f, 20.0f },
        { "1/4 at 120", { { P::delaySyncOn, 1.0f }, { P::delaySync, 0.625f } }, 120.0f, 500.0f, 2.0f },
        { "1/4 at 90", { { P::delaySyncOn, 1.0f }, { P::delaySync, 0.625f } }, 90.0f, 666.6667f, -1.0f },
        { "2/1 at 60 stops at the line's end", { { P::delaySyncOn, 1.0f }, { P::delaySync, 1.0f } }, 60.0f, 4000.0f, -1.0f },
        { "a tie goes to the even 1/8D", { { P::delaySyncOn, 1.0f }, { P::delaySync, 0.53125f } }, 120.0f, 375.0f, -1.0f },
        { "1/1 at 120", { { P::rateSyncOn, 1.0f }, { P::rateSync, 1.0f / 6.0f } }, 120.0f, 500.0f, 0.5f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // A fresh model for each row, so no setting, tempo or ramp carries over from the row
        // before.
        Model m;
        for (auto [p, v] : c.settings)
            m.setParameter (p, v);
        m.setBpm (c.bpm);
        prepare (m, 48000.0f, 64);
        block (m);
        if (c.delayMs >= 0.0f)
        {
            EXPECT_FLOAT_EQ (m.getDelayLine().getDelay(), c.delayMs);
        }
        if (c.rateHz >= 0.0f)
        {
            EXPECT_FLOAT_EQ (m.getLfo().getFreq(), c.rateHz);
        }
    }
    // The tempo law itself does not clamp: eight beats at 60 BPM are 8000 ms. The 4000 ms in the
    // table's "2/1 at 60" row is therefore the limit of the line, not of the law.
    EXPECT_FLOAT_EQ (TempoSync::syncedMs (TempoSync::beatsOfDelaySync (1.0f), 60.0f), 8000.0f) << "asked for";
    // Depth is not linear: half the knob gives a tenth of the full 25 ms. Zero is compared
    // exactly, because Depth 0 must mean no modulation at all.
    EXPECT_FLOAT_EQ (DelayParameters::depthMs (0.5f), 2.5f);
    EXPECT_FLOAT_EQ (DelayParameters::depthMs (1.0f), 25.0f);
    EXPECT_EQ (DelayParameters::depthMs (0.0f), 0.0f);
}

// "2/1" at 60 BPM plays the longest delay the line holds.
TEST (DelayFrame, TheLongestSyncedDelayPlaysFourSeconds)
{
    Model m;
    m.setParameter (P::delaySyncOn, 1.0f);
    m.setParameter (P::delaySync, 1.0f);
    m.setBpm (60.0f);
    // The low rate keeps the buffers small: four seconds are only 32000 samples, and the 34000
    // below leave room for the echo to appear.
    prepare (m, 8000.0f, 256, 1);
    auto l = constant (34000, 0.0f), r = l;
    l[0] = 1.0f;
    run (m, l, r, 256);
    // The search starts at index 1 to step over the dry impulse at index 0.
    EXPECT_NEAR (firstNonZero (l, 1), 32000, 1);
}

// Each block below starts from a new model and syncs nothing, the delay, or the rate, then checks
// both the value that must move and the one that must stay.
TEST (DelayFrame, ATempoChangeRetimesOnlyWhatIsSynced)
{
    {
        Model m;
        prepare (m, 48000.0f, 64);
        m.setBpm (90.0f);
        block (m);
        EXPECT_EQ (m.getDelayLine().getDelay(), 500.0f);
        EXPECT_EQ (m.getLfo().getFreq(), 2.0f);
    }
    {
        Model m;
        m.setParameter (P::delaySyncOn, 1.0f);
        prepare (m, 48000.0f, 64);
        m.setBpm (90.0f);
        // The default quarter note at the tempo in force before this change is also 500 ms, so
        // this shows that setBpm alone leaves the line's target untouched; the block start picks
        // the tempo up.
        EXPECT_EQ (m.getDelayLine().getDelay(), 500.0f) << "not before the next block";
        block (m);
        EXPECT_FLOAT_EQ (m.getDelayLine().getDelay(), 666.6667f);
        EXPECT_EQ (m.getLfo().getFreq(), 2.0f);
        // Zero, negative, NaN and infinite tempi must be ignored, leaving the last good one, 90
        // BPM, in force. Letting one through would put a division by zero or a NaN into the delay
        // time.
        for (float hostile : { 0.0f, -3.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity() })
        {
            m.setBpm (hostile);
            block (m);
            EXPECT_FLOAT_EQ (m.getDelayLine().getDelay(), 666.6667f) << hostile;
        }
    }
    {
        Model m;
        m.setParameter (P::rateSyncOn, 1.0f);
        prepare (m, 48000.0f, 64);
        m.setBpm (60.0f);
        block (m);
        // One whole note at 60 BPM lasts 4 s, so the rate is 1 / 4 = 0.25 Hz.
        EXPECT_FLOAT_EQ (m.getLfo().getFreq(), 0.25f);
        EXPECT_EQ (m.getDelayLine().getDelay(), 500.0f);
    }
    {
        // Switching sync on takes the tempo of the moment.
        Model m;
        prepare (m, 48000.0f, 64);
        // The tempo arrives while sync is still off, so the model has to remember it although
        // nothing uses it yet.
        m.setBpm (90.0f);
        block (m);
        set (m, P::delaySyncOn, 1.0f);
        block (m);
        EXPECT_FLOAT_EQ (m.getDelayLine().getDelay(), 666.6667f);
    }
}

TEST (DelayFrame, EditsApplyAtTheNextBlockStart)
{
    Model m;
    prepare (m, 48000.0f, 64);
    // The edit comes from another thread, and join makes sure it has finished before the line is
    // read. The old 500 ms then proves that the edit is only noted, and that the thread running
    // the blocks applies it.
    std::thread ([&m] { set (m, P::delay, 1.0f); }).join();
    EXPECT_EQ (m.getDelayLine().getDelay(), 500.0f);
    block (m);
    EXPECT_EQ (m.getDelayLine().getDelay(), 2000.0f);
}

// ---- the bypass fade -------------------------------------------------------------

namespace
{
// Dry and wet levels at 0: the processed signal is exactly 0, so a constant
// input of 1 shows the fade's dry gain sample by sample.
Model& silentProcessing (Model& m)
{
    // With both levels at 0 the output is input times dry gain of the fade: 0 when fully on, 1
    // when fully off. These are set before prepare, so no level ramp mixes into the measurement.
    m.setParameter (P::dryLevel, 0.0f);
    m.setParameter (P::wetLevel, 0.0f);
    return m;
}
} // namespace

TEST (DelayFrame, FadesLastFourAndAHalfMilliseconds)
{
    // Exact products would be 198.45, 216 and 432 samples; the fade runs 198, 215 and 431. The
    // slope check below tells these apart: 1/215 and 1/216 differ by about 2e-5, well over its
    // tolerance of 1e-6.
    const std::pair<float, int> lengths[] { { 44100.0f, 198 }, { 48000.0f, 215 }, { 96000.0f, 431 } };
    for (auto [fs, length] : lengths)
    {
        SCOPED_TRACE (fs);
        Model m;
        silentProcessing (m);
        prepare (m, fs, 1024);
        auto l = constant (1024, 1.0f), r = l;
        // One block played fully on, to show that the starting point is silence before the fade
        // begins.
        m.processBlock (l.data(), r.data(), 1024);
        EXPECT_EQ (peak (l), 0.0f);

        set (m, P::onBypass, 0.0f);
        l = constant (1024, 1.0f);
        r = l;
        m.processBlock (l.data(), r.data(), 1024);
        // The step between the first two samples gives the ramp's slope, and so its length,
        // independently of where the ramp ends.
        EXPECT_NEAR (l[1] - l[0], 1.0f / (float) length, 1e-6f);
        // Counts the samples until the output is exactly 1. The two samples of slack allow for
        // where the ramp starts and for its last rounded step.
        int mixed = 0;
        while (mixed < 1024 && l[(size_t) mixed] != 1.0f)
            ++mixed;
        EXPECT_GE (mixed, length);
        EXPECT_LE (mixed, length + 2);
        // Once the fade is over, the input must come through bit for bit, with no gain of almost 1
        // left on it.
        for (int i = mixed; i < 1024; ++i)
            ASSERT_EQ (l[(size_t) i], 1.0f) << i;
    }
}

// The second switch comes while the first fade is still running, so the ramp has to continue from
// its present gain, not restart at an end.
TEST (DelayFrame, AFadeReversedHalfwayTurnsBackWithoutAJump)
{
    Model m;
    silentProcessing (m);
    prepare (m, 44100.0f, 512);
    set (m, P::onBypass, 0.0f);
    // 119 of the 198 steps bring the dry gain to about 0.6. The block ends there because a switch
    // is taken only at a block start.
    auto l = constant (119, 1.0f), r = l;
    m.processBlock (l.data(), r.data(), 119);
    set (m, P::onBypass, 1.0f);
    auto l2 = constant (512, 1.0f), r2 = l2;
    m.processBlock (l2.data(), r2.data(), 512);
    // The two outputs are joined so that the step across the block boundary, where the fade turns,
    // is measured too.
    l.insert (l.end(), l2.begin(), l2.end());
    const float step = 1.0f / 198.0f;
    float largest = 0.0f;
    for (size_t i = 1; i < l.size(); ++i)
        largest = std::max (largest, std::abs (l[i] - l[i - 1]));
    // No step may exceed one ramp step; the extra 0.1 % is for float rounding. A restart from an
    // end would jump by about 0.4 or more.
    EXPECT_LE (largest, step * 1.001f) << "no click";
    EXPECT_EQ (l.back(), 0.0f) << "back on";
}

// Echoes still in the line when the fade-out ends never come back.
TEST (DelayFrame, SwitchedOnAfterAFadeOutNoOldEchoPlays)
{
    for (float fs : { 48000.0f, 192000.0f })
    {
        Model m;
        prepare (m, fs, 256, 1);
        const int delay = (int) (0.5f * fs);
        // The noise lasts half a delay, so none of it has come back as an echo when the effect is
        // switched off.
        auto l = noise (delay / 2, 1), r = l;
        run (m, l, r, 256);
        set (m, P::onBypass, 0.0f);
        // An eighth of the delay is 62.5 ms, far longer than the 4.5 ms fade, so the fade-out ends
        // here. Only five eighths of a delay have passed by then, and the whole noise would still
        // be waiting in a line that was not cleared.
        auto quiet = constant (delay / 8, 0.0f), quietR = quiet;
        run (m, quiet, quietR, 256);
        set (m, P::onBypass, 1.0f);
        // Two full delays of silence cover the time at which every stored echo would have come
        // out; the peak must be exactly 0.
        auto after = constant (2 * delay, 0.0f), afterR = after;
        run (m, after, afterR, 256);
        EXPECT_EQ (peak (after), 0.0f) << fs;
    }
}

// Recomputing everything mid-play keeps the line where it is: the echoes go on.
TEST (DelayFrame, CalcDuringPlaybackKeepsTheEchoes)
{
    std::vector<float> outputs[2];
    for (int k = 0; k < 2; ++k)
    {
        Model m;
        prepare (m, 48000.0f, 256, 1);
        auto l = noise (48000, 9), r = l;
        run (m, l, r, 256);
        // The two runs differ only in this call, made while the line is full of noise.
        if (k == 1)
            m.calc();
        auto tail = constant (24000, 0.0f), tailR = tail;
        run (m, tail, tailR, 256);
        outputs[k] = tail;
    }
    // Without this check two silent tails would also compare equal, and a calc that cleared the
    // line in both runs would go unnoticed.
    EXPECT_GT (peak (outputs[0]), 0.01f);
    EXPECT_EQ (outputs[0], outputs[1]);
}

TEST (DelayFrame, ForceCalcParamsSwitchesAtOnce)
{
    Model m;
    silentProcessing (m);
    prepare (m, 48000.0f, 256);
    m.setParameter (P::onBypass, 0.0f);
    // A normal switch would fade over 215 samples at this rate. Here the block must equal its
    // input from sample 0, which only an immediate switch gives.
    m.forceCalcParams();
    auto l = noise (256, 1), r = noise (256, 2);
    const auto dl = l, dr = r;
    m.processBlock (l.data(), r.data(), 256);
    EXPECT_EQ (l, dl);
    EXPECT_EQ (r, dr);

    m.setParameter (P::onBypass, 1.0f);
    m.forceCalcParams();
    // The buffers still hold the noise that just passed through unchanged, so exact zeros show
    // that the effect is fully on from the first sample.
    m.processBlock (l.data(), r.data(), 256);
    EXPECT_EQ (peak (l), 0.0f);
    EXPECT_EQ (peak (r), 0.0f);
}

// ---- the LED ---------------------------------------------------------------------

TEST (DelayFrame, TheLedShowsTheFirstHalfOfEachPeriodAtBlockEnds)
{
    for (int size : { 64, 100, 1000 })
    {
        SCOPED_TRACE (size);
        Model m;
        prepare (m, 44100.0f, size);
        long samples = 0;
        // Enough blocks for a little over two periods of 22051 samples, which is the 22050 samples
        // of 0.5 s plus one, so the counter's wrap is covered for each block size.
        for (int k = 0; k < 2 * 22051 / size + 5; ++k)
        {
            block (m, size);
            samples += size;
            // The counter stood at (samples - 1) mod 22051 at the block's last sample.
            const long counter = (samples - 1) % 22051;
            // Counts 0 to 11024 are lit. With blocks of 1000, block 10 ends at count 10999 and is
            // lit, block 11 ends at 11999 and is dark, and block 22 ends at 22999 - 22051 = 948
            // and is lit again.
            ASSERT_EQ (m.getLedFlag(), counter <= 11024) << "block " << k;
        }
    }
}

TEST (DelayFrame, TheLedStaysLitForShortDelaysAndDarkWhileOffOrFading)
{
    Model m;
    // 40 ms are about 1764 samples, so a blinking LED would go dark for some nine blocks in every
    // eighteen. The 100 blocks below span more than five such periods.
    m.setParameter (P::delay, delayFor (0.040));
    prepare (m, 44100.0f, 100);
    for (int k = 0; k < 100; ++k)
    {
        block (m, 100);
        ASSERT_TRUE (m.getLedFlag()) << k;
    }
    set (m, P::onBypass, 0.0f);
    // The fade takes 198 samples, so a block of 100 ends in the middle of it. The LED must go dark
    // as soon as the fade starts, not when it ends.
    block (m, 100);
    EXPECT_FALSE (m.getLedFlag()) << "fading";
    for (int k = 0; k < 5; ++k)
        block (m, 100);
    EXPECT_FALSE (m.getLedFlag()) << "off";
    set (m, P::onBypass, 1.0f);
    block (m, 100);
    EXPECT_FALSE (m.getLedFlag()) << "fading in";
    // Two more blocks make 300 samples, which takes the fade-in past its end; only then may the
    // LED light again.
    block (m, 100);
    block (m, 100);
    EXPECT_TRUE (m.getLedFlag());
}

// ---- routing ---------------------------------------------------------------------

TEST (DelayFrame, PingPongOnAMonoInputSendsEchoesLeftThenRight)
{
    Model m;
    widgettest::MessageLog log (m);
    prepare (m, 48000.0f, 256, 1);
    EXPECT_TRUE (log.take().isEmpty());
    // Turning ping-pong on changes the output count from the edit itself, before any block runs,
    // and the single message asks the view to redraw the connections.
    set (m, P::pingpongOn, 1.0f);
    EXPECT_EQ (m.getOutputsUsed(), 2);
    EXPECT_EQ (log.take(), juce::StringArray ("ModuleViewController arrangeModelInputsOutputs"));
    // Ping-pong is taken at the bottom of its dip, 10 ms on.
    auto settle = constant (768, 0.0f), settleR = settle;
    // The impulse must wait for this: sent earlier, it would enter the lines under the old
    // routing. 10 ms are 480 samples at 48 kHz, and three blocks of 256 pass them.
    run (m, settle, settleR, 256);

    const int delay = 24000;
    auto l = constant (4 * delay, 0.0f), r = constant (4 * delay, 0.0f);
    l[0] = 1.0f;
    run (m, l, r, 256);
    EXPECT_EQ (l[0], 1.0f);
    EXPECT_EQ (r[0], 1.0f) << "the dry copy";
    EXPECT_NEAR (firstNonZero (l, 1), delay, 1) << "echo 1, left";
    EXPECT_NEAR (firstNonZero (r, 1), 2 * delay + 1, 1) << "echo 2, right: a delay and a sample later";
    EXPECT_GT (peak (r, (size_t) 2 * delay), 0.01f);
    // Around the second echo the left holds only the first one's fading tail;
    // its next echo comes a turn later.
    const size_t second = 2 * (size_t) delay + 1, third = 3 * (size_t) delay + 2;
    EXPECT_LT (energy (l, second, second + 3000), 1e-6 * energy (r, second, second + 3000));
    // The window from echo 3 on is compared with the equally long one just before it, so the left
    // side has to be nearly quiet first and then sound again.
    EXPECT_GT (energy (l, third, third + 3000), 1e4 * energy (l, third - 3000, third));
}

TEST (DelayFrame, AMonoInputWithoutStereoOptionsGivesTwoEqualSides)
{
    Model m;
    prepare (m, 48000.0f, 256, 1);
    EXPECT_EQ (m.getOutputsUsed(), 1);
    // The right buffer goes in as zeros, so it can match the left only if the model fills it from
    // the mono result.
    auto l = noise (30000, 3), r = constant (30000, 0.0f);
    run (m, l, r, 256);
    EXPECT_EQ (l, r);
}

// Impulses every 100 ms: the echoes' centres on the two sides move against each other.
TEST (DelayFrame, StereoModulationMovesTheSidesInOppositeDirections)
{
    const int fs = 48000, period = 4800, delay = 24000;
    for (float depth : { 0.0f, 1.0f })
    {
        Model m;
        m.setParameter (P::stereoModOn, 1.0f);
        m.setParameter (P::depth, depth);
        // Without feedback and dry signal, each impulse leaves exactly one echo per side, so a 100
        // ms window never mixes repeats of different impulses.
        m.setParameter (P::feedback, 0.0f);
        m.setParameter (P::dryLevel, 0.0f);
        m.setParameter (P::rate, 0.4f);
        prepare (m, (float) fs, 256, 2);
        auto l = constant (3 * fs, 0.0f);
        for (size_t i = 0; i < l.size(); i += period)
            l[i] = 0.5f;
        auto r = l;
        run (m, l, r, 256);
        if (depth == 0.0f)
        {
            // With Depth 0 the modulation is on but moves nothing, so the sides must match bit for
            // bit.
            EXPECT_EQ (l, r);
            continue;
        }
        std::vector<double> dl, dr;
        // Window k starts where impulse k would return without modulation, five periods after it
        // was sent. The strict limit leaves 24 full windows in the three seconds.
        for (int k = 0; (k + 1) * period + delay < 3 * fs; ++k)
        {
            double centre[2] {}, weight[2] {};
            for (int i = k * period + delay; i < (k + 1) * period + delay; ++i)
                for (int side = 0; side < 2; ++side)
                {
                    const double y = side == 0 ? l[(size_t) i] : r[(size_t) i];
                    // The centre is the mean sample position weighted by y squared, so positive
                    // and negative halves of the echo add up instead of cancelling.
                    centre[side] += y * y * i;
                    weight[side] += y * y;
                }
            dl.push_back (centre[0] / weight[0]);
            dr.push_back (centre[1] / weight[1]);
        }
        double slr = 0.0, sll = 0.0, srr = 0.0;
        double avgL = 0.0, avgR = 0.0;
        for (size_t k = 0; k < dl.size(); ++k)
        {
            // Taking off k * period, the time impulse k was sent, leaves its delay in samples; the
            // averages then remove the constant part, so only the movement remains.
            avgL += dl[k] - (double) k * period;
            avgR += dr[k] - (double) k * period;
        }
        avgL /= (double) dl.size();
        avgR /= (double) dr.size();
        for (size_t k = 0; k < dl.size(); ++k)
        {
            const double a = dl[k] - (double) k * period - avgL, b = dr[k] - (double) k * period - avgR;
            slr += a * b;
            sll += a * a;
            srr += b * b;
        }
        // Over 24 echoes a sum of 100 means about 2 samples RMS of movement. It keeps the
        // correlation below from being computed on mere rounding noise.
        EXPECT_GT (sll, 100.0) << "the left moves";
        // Normalised correlation of the two movements: 1 would be moving together, -1 exact
        // opposition.
        EXPECT_LT (slr / std::sqrt (sll * srr), -0.5) << "against the right";
    }
}

// ---- "MODULESTATE" ---------------------------------------------------------------

TEST (DelayFrame, DefaultStateIsWrittenInThePresetsOrder)
{
    Model m;
    // The written order is not the index order, and the test pins it. Sync values are written as
    // step numbers: 0.625 * 16 = 10 and 1/6 * 18 = 3.
    EXPECT_EQ (stateTexts (*m.getModuleStateElement()),
               (std::vector<juce::String> { "OnBypass=true:boolean", "Delay=0.50000:number", "DelaySync=10:number",
                                            "Feedback=0.50000:number", "Rate=0.50000:number", "WetLevel=0.50000:number",
                                            "DryLevel=0.50000:number", "RateSync=3:number", "Depth=0.00000:number",
                                            "StereoModOn=false:boolean", "PingpongOn=false:boolean",
                                            "DelaySyncOn=false:boolean", "RateSyncOn=false:boolean" }));
}

TEST (DelayFrame, StateReadingAsOneTable)
{
    const float keep = keepsDefault;
    // The name is taken from the first attribute, whatever it is called, so type placed first
    // makes the value go unread. Only lower-case "true" counts as true. Unknown names are skipped
    // without stopping the read. Numbers beyond the range, even 1e39, which no float holds, are
    // clamped; "nan" leaves the default, while plain words read as 0.
    expectStateValues<Model> ({
        { R"(<Value property="DelaySync" type="number">10</Value>)", P::delaySync, 0.625f },
        { R"(<Value property="DelaySync" type="number">16</Value>)", P::delaySync, 1.0f },
        { R"(<Value property="RateSync" type="number">3</Value>)", P::rateSync, 1.0f / 6.0f },
        { R"(<Value property="PingpongOn" type="boolean">true</Value>)", P::pingpongOn, 1.0f },
        { R"(<Value property="OnBypass" type="boolean">True</Value>)", P::onBypass, 0.0f },
        { R"(<Value name="Feedback" type="number">0.7</Value>)", P::feedback, 0.7f },
        { R"(<Value type="number" property="Feedback">0.7</Value>)", P::feedback, keep },
        { R"(<Value property="Wobble" type="number">0.9</Value><Value property="Depth" type="number">0.25</Value>)",
          P::depth, 0.25f },
        { R"(<Value property="Rate" type="number">1e39</Value>)", P::rate, 1.0f },
        { R"(<Value property="Feedback" type="number">2</Value>)", P::feedback, 1.0f },
        { R"(<Value property="Feedback" type="number">nan</Value>)", P::feedback, keep },
        { R"(<Value property="DelaySync" type="number">nan</Value>)", P::delaySync, keep },
        { R"(<Value property="DelaySync" type="number">-3</Value>)", P::delaySync, 0.0f },
        { R"(<Value property="Delay" type="number">words</Value>)", P::delay, 0.0f },
    });
}

TEST (DelayFrame, StateRoundTrips)
{
    Model a;
    // Every value differs from its default, so one that was not read back would show. The sync
    // values sit on steps (9/16, 11/18) because only the step number is stored; the others keep
    // five decimals, so 0.123456 returns as 0.12346, within the 5e-6 allowed.
    const float values[] { 0.0f, 1.0f, 1.0f, 0.123456f, 9.0f / 16.0f, 0.87654f, 1.0f, 1.0f, 0.3f, 11.0f / 18.0f, 0.77f, 0.1f, 0.95f };
    for (int i = 0; i < P::count; ++i)
        a.setParameter (i, values[i]);
    const auto state = a.getModuleStateElement();
    Model b;
    b.readPresetElement (state->getFirstChildElement(), nullptr, false);
    for (int i = 0; i < P::count; ++i)
        EXPECT_NEAR (b.getParameter (i), values[i], 5e-6f) << i;
}

TEST (DelayFrame, HostileValuesAreClampedOrRefusedFromEverySource)
{
    Model m;
    m.setParameter (P::rate, 2.75f);
    EXPECT_EQ (m.getParameter (P::rate), 1.0f);
    m.setParameter (P::feedback, -1.0f);
    EXPECT_EQ (m.getParameter (P::feedback), 0.0f);
    m.setParameter (P::feedback, 0.3f);
    // Finite values out of range are clamped, but NaN and infinity are refused: the earlier 0.3
    // stays.
    for (float hostile : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity() })
    {
        m.setParameter (P::feedback, hostile);
        EXPECT_EQ (m.getParameter (P::feedback), 0.3f);
    }
    // Nothing is checked after these three calls; indices outside the table simply have to be
    // harmless.
    m.setParameter (13, 0.5f);
    m.setParameter (-1, 0.5f);
    m.calcParameter (99);

    // A whole saved state with bad values throughout, including input and output counts no delay
    // has. 18000000000 and -1e30 do not fit a 32-bit integer, so a sync step must be limited
    // before it is converted.
    expectPlayableAfterFilterState<Model> (
        R"(<FILTER><MODULEINOUT numInputsUsed="7" numOutputsUsed="-4"/><MODULESTATE>
           <Value property="Rate">1e39</Value><Value property="Feedback">2</Value><Value property="Depth">nan</Value>
           <Value property="RateSync">18000000000</Value><Value property="DelaySync">-1e30</Value>
           <Value property="PingpongOn">true</Value></MODULESTATE></FILTER>)");
}

// ---- threads, memory, block sizes ----------------------------------------------

TEST (DelayFrame, OutputIsBitIdenticalAcrossBlockSizes)
{
    for (int inputs : { 1, 2 })
        for (bool pingPong : { false, true })
        {
            // The lambda builds a new model for each run, so the outputs can differ only through
            // the block size, not through leftover state.
            const auto outputs = outputsByBlockSize (inputs, 20000, [inputs, pingPong] {
                auto m = std::make_unique<Model>();
                m->setParameter (P::pingpongOn, pingPong ? 1.0f : 0.0f);
                m->setParameter (P::stereoModOn, inputs == 2 ? 1.0f : 0.0f);
                m->setParameter (P::depth, 0.6f);
                m->setParameter (P::delay, 0.2f);
                m->setParameter (P::rateSyncOn, 1.0f);
                return m;
            });
            // Compared exactly, with no tolerance: ramps, LFO and line must advance per sample and
            // not per block.
            EXPECT_EQ (outputs[0], outputs[1]) << inputs << pingPong;
            EXPECT_EQ (outputs[0], outputs[2]) << inputs << pingPong;
        }
}

TEST (DelayFrame, ProcessBlockAllocatesNothing)
{
    QORBIT_REQUIRE_ALLOCATION_COUNTER();
    Model m;
    for (int p : { (int) P::pingpongOn, (int) P::delaySyncOn, (int) P::depth, (int) P::delay })
        m.setMacroParameterIndex (p, 9);
    prepare (m, 48000.0f, 512, 1);
    EXPECT_EQ (audioThreadAllocations (m, 12,
                                       [&m] (int k) {
                                           // Off at k = 1, 4, 7 and so on, on otherwise, so fades
                                           // in both directions run while allocations are counted.
                                           set (m, P::onBypass, k % 3 == 1 ? 0.0f : 1.0f);
                                           m.setBpm (100.0f + (float) k);
                                       }),
               0);
}

TEST (DelayFrame, BlocksPassUntouchedUntilTheFirstSettling)
{
    // The model is handed over without prepare or calc, since the test is about the state before
    // its first settling.
    Model m;
    EXPECT_TRUE (passesUntilSettled (m));
}
