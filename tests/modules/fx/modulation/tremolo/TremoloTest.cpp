// The three tremolos against their designs, and the effect frame's rules as
// they play in them.
#include "../../FxTestSupport.h"

#include "TremoloTestSupport.h"
#include "plugin/floor/ModuleFactory.h"
#include "support/AllocationCounter.h"
#include "support/dsp/SignalChecks.h"
#include "support/modules/ModuleTestSupport.h"
#include "support/ui/WidgetHarness.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <gtest/gtest.h>

#include <complex>
#include <limits>
#include <thread>

using namespace fx_test;
using namespace tremolo_test;

// Parameter order matters here: names and defaults are matched by index, and the same indexes
// address the parameters in the other tests.
TEST (Tremolo, FactoryMakesTheThreeKindsWithTheirIdentity)
{
    const Identity kinds[] { { 1500, "Sine Tremolo", "Sine wave tremolo oscillation.", "Tremolo" },
                             { 1501, "Square Tremolo", "Square wave tremolo oscillation.", "Tremolo" },
                             { 1502, "Triangle Tremolo", "Triangle or sawtooth wave tremolo oscillation.", "Tremolo" } };
    const char* names[] { "OnBypass", "StereoOn", "Rate", "RateSync", "Shape", "Depth", "Level", "SyncOn" };
    const float defaults[] { 1.0f, 0.0f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.0f };
    for (const auto& k : kinds)
    {
        expectModelIdentity (k, 8);
        auto m = createNewModuleModel (k.id);
        for (int i = 0; i < 8; ++i)
        {
            EXPECT_STREQ (m->getParameterName (i), names[i]);
            EXPECT_EQ (m->getDefaultParameter (i), defaults[i]);
            // A fresh module must already stand at its defaults, before any preparation or state
            // reading.
            EXPECT_EQ (m->getParameter (i), defaults[i]);
        }
        // 8 and -1 lie just outside the valid range 0 to 7. They must give an empty name and a
        // zero default, not a read past the table.
        EXPECT_STREQ (m->getParameterName (8), "");
        EXPECT_STREQ (m->getParameterName (-1), "");
        EXPECT_EQ (m->getDefaultParameter (8), 0.0f);
    }
}

// ---- the bypass fade ---------------------------------------------------------

// With Level 0 the effect gives exact zeros, so a constant input of 1 shows
// the dry gain of the fade sample by sample.
TEST (Tremolo, SwitchedOffTheBlockMixesTheFadeThenPassesTheInput)
{
    // Sample n of the fade carries n - 1 steps, as the first one still has gain 0. At 44100 Hz the
    // fade has 198 steps, so the 200th sample carries 199 of them: 199 / 198 = 1.00505, the last
    // mixed value.
    const struct
    {
        float fs;
        int mixed;
        float last;
    } rates[] { { 44100.0f, 200, 1.0050484f }, { 48000.0f, 216, 1.0000024f }, { 96000.0f, 433, 1.0023185f } };
    for (const auto& rate : rates)
    {
        SCOPED_TRACE (rate.fs);
        ModuleFxSineTremoloModel m;
        m.setParameter (P::level, 0.0f);
        prepare (m, rate.fs, 1024);
        auto l = constant (1024, 1.0f), r = l;
        m.processBlock (l.data(), r.data(), 1024);
        // While the effect is on, only the wet signal is heard, and Level 0 makes that zero. Any
        // dry signal leaking through would show here.
        EXPECT_EQ (peak (l), 0.0f);

        set (m, P::onBypass, 0.0f);
        l = constant (1024, 1.0f);
        r = l;
        m.processBlock (l.data(), r.data(), 1024);
        // Counts up to the first sample that is exactly 1, which marks the end of the mixing. The
        // comparison has to be exact: at 48000 Hz the last mixed sample is only 0.0000024 above 1.
        int mixed = 0;
        while (mixed < 1024 && l[(size_t) mixed] != 1.0f)
            ++mixed;
        EXPECT_EQ (mixed, rate.mixed);
        EXPECT_FLOAT_EQ (l[(size_t) mixed - 1], rate.last) << "the rising gain passes 1 by less than a step";
        // The fade lasts 4.5 ms, cut down to whole samples: 44100 * 0.0045 = 198.45 gives 198
        // steps of 1/198.
        EXPECT_NEAR (l[1] - l[0], 1.0f / (float) (int) (rate.fs * 0.0045f), 1e-7f) << "the fade's step";
        for (int i = mixed; i < 1024; ++i)
            ASSERT_EQ (l[(size_t) i], 1.0f) << i;
        EXPECT_EQ (r, l);

        // Off: a block of noise passes bit for bit.
        auto nl = noise (512, 3), nr = noise (512, 4);
        // Blocks are processed in place, so the input is copied first to have something to compare
        // with.
        const auto dl = nl, dr = nr;
        m.processBlock (nl.data(), nr.data(), 512);
        EXPECT_EQ (nl, dl);
        EXPECT_EQ (nr, dr);
    }
}

// With Level 0 and an input of 1 the output is again the dry gain. A fade that restarted from its
// end points would jump at the switch, which is heard as a click.
TEST (Tremolo, AFadeReversedHalfwayContinuesFromTheGainsReached)
{
    ModuleFxSineTremoloModel m;
    m.setParameter (P::level, 0.0f);
    prepare (m, 44100.0f, 512);
    set (m, P::onBypass, 0.0f);
    // 119 of 198 steps: the wet gain stands at 0.4.
    auto l = constant (119, 1.0f), r = l;
    m.processBlock (l.data(), r.data(), 119);
    const float step = 1.0f / 198.0f;
    EXPECT_NEAR (l.back(), 118.0f * step, 1e-5f);

    set (m, P::onBypass, 1.0f);
    // The last block was overwritten by its output, so the input of ones has to be built again.
    l = constant (512, 1.0f);
    r = l;
    m.processBlock (l.data(), r.data(), 512);
    // The previous block ended on 118 steps and the gain then moved once more, so this one opens
    // at 119/198 = 0.601 and falls by one step a sample, reaching zero at index 119.
    EXPECT_NEAR (l[0], 119.0f * step, 1e-5f) << "from dry 0.6, wet 0.4: no jump";
    EXPECT_NEAR (l[1], 118.0f * step, 1e-5f) << "and back down";
    EXPECT_NEAR (l[119], 0.0f, 1e-5f);
    // Summed steps may miss zero by a rounding error, so index 120 is left unchecked; from 121 on
    // the dry gain must be exactly zero.
    for (int i = 121; i < 512; ++i)
        ASSERT_EQ (l[(size_t) i], 0.0f) << i;
}

// Depth 1 at 1 Hz: switched off in the trough and on again, the level is
// back at full within a few milliseconds (the oscillator restarts its cycle).
TEST (Tremolo, SwitchedOnAfterAFadeOutTheOscillatorStartsAtFullLevel)
{
    // The oscillator is stopped at its lowest level on purpose. At 1 Hz, 19 ms is under 2 % of a
    // cycle, so an oscillator that merely went on from there would still be almost silent at the
    // final check.
    ModuleFxSineTremoloModel m;
    m.setParameter (P::depth, 1.0f);
    m.setParameter (P::rate, 0.1184f); // 1 Hz
    const float fs = 48000.0f;
    prepare (m, fs, 128);
    const double hz = m.getLfo().getFreq();
    ASSERT_NEAR (hz, 1.0, 0.01);

    // Half a cycle is taken from the oscillator's real frequency, not from a nominal 1 Hz, so that
    // the signal ends in the trough: about 48000 / 1 / 2 = 24000 samples.
    const int half = (int) std::lround ((double) fs / hz / 2.0);
    auto x = quarterRateCarrier (half);
    auto y = x;
    run (m, x, y, 128);
    EXPECT_LT (envelopeOfQuarterRateCarrier (x)[(size_t) half - 2], 0.01) << "in the trough";

    set (m, P::onBypass, 0.0f);
    // 4800 samples are 100 ms, far longer than the 4.5 ms fade, so the fade is sure to end and
    // clear the phase within this run.
    x = quarterRateCarrier (4800);
    y = x;
    run (m, x, y, 128);
    EXPECT_EQ (m.getLfo().getPhase(), 0.0f) << "cleared at the fade's end";

    set (m, P::onBypass, 1.0f);
    x = quarterRateCarrier (960);
    y = x;
    run (m, x, y, 128);
    const auto e = envelopeOfQuarterRateCarrier (x);
    // Sample 900 at 48000 Hz is 18.75 ms after the switch, well past the fade in. Dividing by 0.5
    // turns the envelope into a share of full level.
    EXPECT_GT (e[900] / 0.5, 0.99) << "full level 19 ms after switching on";
}

// ---- rates ---------------------------------------------------------------------

namespace
{
// The rate of the output's swell at Depth 1, measured over `seconds`.
double measuredRate (ModuleModel& m, float fs, double seconds)
{
    // The length must hold several swells for a frequency to be read: the slowest case, 0.5 Hz
    // over 9 seconds, gives 4.5 of them.
    const int n = (int) (seconds * (double) fs);
    auto x = quarterRateCarrier (n);
    auto y = x;
    run (m, x, y, 256);
    return frequencyOfEnvelope (envelopeOfQuarterRateCarrier (x), fs, (size_t) (0.05 * (double) fs));
}
} // namespace

// Synced rates are worked out at 120 BPM, two beats a second. Step 8 of 18 is one beat, hence 2
// Hz, and step 3 is four beats, hence 0.5 Hz. Step 9 is a triplet of 0.6665 beats: 2 / 0.6665 =
// 3.00075 Hz. The first and last rows differ only in the switch, which shows that it picks the
// source of the rate.
TEST (Tremolo, RatesFreeAndSyncedAsOneTable)
{
    const struct
    {
        float rate, rateSync;
        bool sync;
        double hz, seconds;
    } cases[] {
        { 0.5f, 0.5f, false, 5.9998, 3.0 },
        { 1.0f, 0.5f, false, 20.0, 1.0 },
        { 0.5f, 8.0f / 18.0f, true, 2.0, 5.0 },
        { 0.5f, 1.0f / 6.0f, true, 0.5, 9.0 },
        { 0.5f, 0.5f, true, 3.00075, 3.0 },
    };
    for (int id : allTremolos)
        for (const auto& c : cases)
        {
            SCOPED_TRACE (std::to_string (id) + " " + std::to_string (c.hz));
            auto m = makeTremolo (id);
            // At full depth the swell reaches down to silence, which gives the envelope the
            // clearest shape to measure.
            m->setParameter (P::depth, 1.0f);
            m->setParameter (P::rate, c.rate);
            m->setParameter (P::rateSync, c.rateSync);
            m->setParameter (P::syncOn, c.sync ? 1.0f : 0.0f);
            prepare (*m, 48000.0f, 256);
            // The tolerance is relative, half a percent, so that slow and fast rates are held to
            // the same accuracy.
            EXPECT_NEAR (measuredRate (*m, 48000.0f, c.seconds), c.hz, 0.005 * c.hz);
        }
}

// A rate of zero would stop the oscillator wherever it stood, so the lowest setting still has to
// turn at 0.01 Hz.
TEST (Tremolo, RateZeroRunsAtTheFloor)
{
    ModuleFxSineTremoloModel m;
    m.setParameter (P::rate, 0.0f);
    prepare (m, 48000.0f, 64);
    EXPECT_EQ (m.getLfo().getFreq(), 0.01f);
    // The phase counts whole cycles, from 0 to 1, so the step per sample is the frequency divided
    // by the sample rate.
    EXPECT_FLOAT_EQ (m.getLfo().getPhaseStep(), 0.01f / 48000.0f);
    set (m, P::rate, 1.0f);
    block (m);
    EXPECT_FLOAT_EQ (m.getLfo().getFreq(), 20.0f);
}

TEST (Tremolo, TheSyncedRateFollowsTheTempoFromTheNextBlock)
{
    // Step 8 of 18 is one beat, so the expected frequency is simply the tempo over 60: 120 BPM
    // gives 2 Hz and 60 BPM gives 1 Hz.
    ModuleFxSineTremoloModel m;
    m.setParameter (P::rateSync, 8.0f / 18.0f);
    m.setParameter (P::syncOn, 1.0f);
    prepare (m, 48000.0f, 64);
    block (m);
    EXPECT_FLOAT_EQ (m.getLfo().getFreq(), 2.0f);

    m.setBpm (60.0f);
    EXPECT_FLOAT_EQ (m.getLfo().getFreq(), 2.0f) << "nothing before the next block";
    block (m);
    EXPECT_FLOAT_EQ (m.getLfo().getFreq(), 1.0f);

    // A zero, negative or non-finite tempo would give a stopped, backward or undefined phase step.
    // Each is set in turn, and 60 BPM must outlast them all.
    for (float hostile : { std::numeric_limits<float>::quiet_NaN(), 0.0f, -5.0f, std::numeric_limits<float>::infinity() })
    {
        m.setBpm (hostile);
        block (m);
        EXPECT_FLOAT_EQ (m.getLfo().getFreq(), 1.0f) << hostile << ": the last tempo stays";
    }
    // Synced again at a hostile tempo: the last one applied.
    set (m, P::syncOn, 0.0f);
    // This block runs at the free rate of about 6 Hz, so the 1 Hz expected below must be worked
    // out again from the tempo kept, not just left over.
    block (m);
    set (m, P::syncOn, 1.0f);
    block (m);
    EXPECT_FLOAT_EQ (m.getLfo().getFreq(), 1.0f);
}

TEST (Tremolo, WithoutSyncATempoChangeDoesNothing)
{
    // The free rate comes from the Rate parameter alone, here its default 0.5, so the frequency
    // must stay equal to the last bit after the tempo change.
    ModuleFxSineTremoloModel m;
    prepare (m, 48000.0f, 64);
    block (m);
    const float hz = m.getLfo().getFreq();
    EXPECT_NEAR (hz, 5.9998f, 1e-3f);
    m.setBpm (60.0f);
    block (m);
    EXPECT_EQ (m.getLfo().getFreq(), hz);
    // Switched on later, the tempo applies: "1/4T" at 60 BPM.
    set (m, P::syncOn, 1.0f);
    block (m);
    // 60 BPM is one beat a second and the default step 9 lasts 0.6665 beats, which makes 1.5004
    // Hz. The tempo set while sync was off must therefore have been remembered.
    EXPECT_FLOAT_EQ (m.getLfo().getFreq(), 1.0f / 0.6665f);
}

// A panel edit (set then calc) changes nothing until the audio thread's next
// block start.
TEST (Tremolo, EditsApplyAtTheNextBlockStart)
{
    ModuleFxSineTremoloModel m;
    prepare (m, 48000.0f, 64);
    set (m, P::rate, 1.0f);
    set (m, P::shape, 0.0f);
    // Read straight after the edits: the oscillator still has the values of the default Rate and
    // Shape. A change seen here would mean that the editing thread writes to state the audio
    // thread is using.
    EXPECT_NEAR (m.getLfo().getFreq(), 5.9998f, 1e-3f);
    EXPECT_EQ (m.getLfo().getSlope(), 0.5f);
    block (m);
    EXPECT_FLOAT_EQ (m.getLfo().getFreq(), 20.0f);
    EXPECT_EQ (m.getLfo().getSlope(), 0.0f);
}

// ---- the signal path -------------------------------------------------------------

// Depth 0, Level 0.5: only the two high-passes, against the bilinear images
// of s / (s + w) pre-warped at 33 and 10 Hz.
TEST (Tremolo, DepthZeroIsTheTwoHighPasses)
{
    const double fs = 48000.0;
    const auto highPass = [fs] (double hz, double corner) {
        // This constant makes the digital filter match the analogue one exactly at its corner,
        // where the gain is 0.707. At 33 Hz the first filter therefore takes 3.01 dB and the 10 Hz
        // one another 0.38 dB, 3.39 dB in all.
        const double k = 2.0 * M_PI * corner / std::tan (M_PI * corner / fs);
        const auto z = std::polar (1.0, 2.0 * M_PI * hz / fs);
        const auto s = k * (1.0 - 1.0 / z) / (1.0 + 1.0 / z);
        return std::abs (s / (s + 2.0 * M_PI * corner));
    };
    for (int id : allTremolos)
        for (double hz : { 20.0, 33.0, 100.0, 1000.0 })
        {
            SCOPED_TRACE (std::to_string (id) + " at " + std::to_string (hz));
            auto m = makeTremolo (id);
            m->setParameter (P::depth, 0.0f);
            prepare (*m, (float) fs, 512, 1);
            // Three seconds are played so that the filters' start-up has died away before the
            // measurement. The test frequencies are whole numbers of hertz, so one second holds
            // whole cycles of each.
            auto x = sine (3 * (int) fs, hz, fs);
            auto y = x;
            run (*m, x, y, 512);
            const double gain = amplitudeAt (x, hz, fs, 2 * (size_t) fs, (size_t) fs) / 0.5;
            EXPECT_NEAR (20.0 * std::log10 (gain), 20.0 * std::log10 (highPass (hz, 33.0) * highPass (hz, 10.0)), 0.01);
        }
}

// The two channels swell in turn: what one loses the other gains.
TEST (Tremolo, InStereoTheChannelsAddUpToTheUnmodulatedSignal)
{
    // If the left gain is a, the right gain is 1 - a, so left plus right is the signal without
    // modulation. The second module at Depth 0 supplies that reference, passing through the same
    // filters.
    for (int id : allTremolos)
    {
        SCOPED_TRACE (id);
        auto modulated = makeTremolo (id);
        modulated->setParameter (P::depth, 1.0f);
        modulated->setParameter (P::stereoOn, 1.0f);
        modulated->setParameter (P::rate, 0.8f);
        auto plain = makeTremolo (id);
        plain->setParameter (P::depth, 0.0f);
        prepare (*modulated, 48000.0f, 128, 1);
        prepare (*plain, 48000.0f, 128, 1);
        // One input and StereoOn give two outputs: the module itself fills the right channel,
        // whose buffer starts as zeros.
        EXPECT_EQ (modulated->getOutputsUsed(), 2);

        // The noise is kept at 0.001 so that float rounding, around 1e-10 at that size, stays
        // below the 1e-9 limit. At full scale the rounding alone would exceed it.
        const auto x = noise (48000, 9, 0.001f);
        auto ml = x, mr = constant (48000, 0.0f), pl = x, pr = mr;
        run (*modulated, ml, mr, 128);
        run (*plain, pl, pr, 128);
        EXPECT_GT (peak (mr), 1e-4f);
        double worst = 0.0;
        for (size_t i = 0; i < x.size(); ++i)
            worst = std::max (worst, std::abs ((double) ml[i] + (double) mr[i] - (double) pl[i]));
        EXPECT_LT (worst, 1e-9);
        EXPECT_NE (ml, mr) << "opposite phases";
        EXPECT_EQ (pl, pr) << "StereoOn off: the right is the left";
    }
}

TEST (Tremolo, SilenceInGivesExactZeros)
{
    // Both input counts are run, with stereo, sync and full depth on. A constant offset or a small
    // residue in a filter would break the exact zero.
    for (int id : allTremolos)
        for (int inputs : { 1, 2 })
        {
            auto m = makeTremolo (id);
            m->setParameter (P::depth, 1.0f);
            m->setParameter (P::stereoOn, 1.0f);
            m->setParameter (P::syncOn, 1.0f);
            prepare (*m, 44100.0f, 64, inputs);
            auto l = constant (20000, 0.0f), r = l;
            run (*m, l, r, 64);
            // The second run covers the fade out, which mixes dry and wet, and then the plain
            // pass-through.
            set (*m, P::onBypass, 0.0f);
            auto l2 = constant (1000, 0.0f), r2 = l2;
            run (*m, l2, r2, 64);
            for (const auto* v : { &l, &r, &l2, &r2 })
                for (float s : *v)
                    ASSERT_EQ (s, 0.0f) << id;
        }
}

TEST (Tremolo, OutputIsBitIdenticalAcrossBlockSizes)
{
    // Parameters and tempo are taken up at block starts, so this guards against state that depends
    // on where a block begins. With fixed settings, the same samples must come out however they
    // are cut up.
    for (int id : allTremolos)
        for (bool stereo : { false, true })
        {
            SCOPED_TRACE (id);
            // The lambda builds a new module with the same settings for each run, so no oscillator
            // phase or filter memory carries over from one block size to the next.
            const auto outputs = outputsByBlockSize (1, 6000, [id, stereo] {
                auto m = makeTremolo (id);
                m->setParameter (P::depth, 0.8f);
                m->setParameter (P::shape, 0.3f);
                m->setParameter (P::stereoOn, stereo ? 1.0f : 0.0f);
                m->setParameter (P::syncOn, 1.0f);
                m->setParameter (P::rateSync, 0.7f);
                return m;
            });
            EXPECT_EQ (outputs[0], outputs[1]);
            EXPECT_EQ (outputs[0], outputs[2]);
        }
}

TEST (Tremolo, BlocksPassUntouchedUntilTheFirstSettling)
{
    ModuleFxSquareTremoloModel m;
    // The same module goes through both checks, and the order counts: the second one settles it,
    // after which it would no longer pass blocks untouched.
    EXPECT_TRUE (passesUntilSettled (m));
    EXPECT_TRUE (changesNoiseOnceSettled (m));
}

// ---- threads and memory ------------------------------------------------------------

// On the host's audio thread: macro automation at the block start (StereoOn,
// SyncOn, Depth), edits, fades, and blocks longer than prepared.
TEST (Tremolo, ProcessBlockAllocatesNothing)
{
    QORBIT_REQUIRE_ALLOCATION_COUNTER();
    for (int id : allTremolos)
    {
        auto m = makeTremolo (id);
        // These three are tied to a macro before the preparation, so that automation has something
        // to move at the block start, including the two switches.
        for (int p : { (int) P::stereoOn, (int) P::syncOn, (int) P::depth })
            m->setMacroParameterIndex (p, 9);
        prepare (*m, 48000.0f, 512, 1);
        EXPECT_EQ (audioThreadAllocations (*m, 8,
                                           [&m] (int k) {
                                               // The effect goes off when k is 1, 4 or 7 and on
                                               // again at the next k, so fades in both directions
                                               // are counted too.
                                               set (*m, P::onBypass, k % 3 == 1 ? 0.0f : 1.0f);
                                               set (*m, P::rate, (float) k / 8.0f);
                                           }),
                   0)
            << id;
    }
}

TEST (Tremolo, FiniteAndCleanOverParametersRatesAndBlockSizes)
{
    // Tiny values are flushed to zero within this scope, as is usual on an audio thread.
    const juce::ScopedNoDenormals noDenormals;
    for (int id : allTremolos)
        for (float fs : { 8000.0f, 44100.0f, 96000.0f, 384000.0f })
            for (int size : { 1, 4096 })
                for (float v : { 0.0f, 1.0f })
                {
                    auto m = makeTremolo (id);
                    // The loop starts at 1 to leave OnBypass on. Odd and even indexes get opposite
                    // extremes: v = 0 gives stereo, synced and full depth, while v = 1 gives mono,
                    // free running and Depth 0.
                    for (int p = 1; p < P::count; ++p)
                        m->setParameter (p, p % 2 == 0 ? v : 1.0f - v);
                    m->setParameter (P::level, 1.0f);
                    // Neither value is accepted, so Rate and Shape keep the extreme from the loop.
                    // That is why these calls come after it.
                    m->setParameter (P::rate, std::numeric_limits<float>::quiet_NaN());
                    m->setParameter (P::shape, std::numeric_limits<float>::infinity());
                    prepare (*m, fs, size, 1);
                    // The tempo goes to one of two extremes along with v; only the synced case, v
                    // = 0, plays at its tempo, 20 BPM.
                    m->setBpm (v > 0.5f ? 999.0f : 20.0f);
                    auto l = sine (9000, 1000.0, fs, 0.9), r = constant (9000, 0.0f);
                    run (*m, l, r, size);
                    ASSERT_EQ (firstUncleanSample (l), -1) << id << " " << fs << " " << size << " " << v;
                    ASSERT_EQ (firstUncleanSample (r), -1) << id << " " << fs << " " << size << " " << v;
                }
}

TEST (Tremolo, ParametersAreClampedAndNonFiniteValuesRefused)
{
    ModuleFxTriangleTremoloModel m;
    m.setParameter (P::depth, 1.7f);
    EXPECT_EQ (m.getParameter (P::depth), 1.0f);
    m.setParameter (P::depth, -0.2f);
    EXPECT_EQ (m.getParameter (P::depth), 0.0f);
    m.setParameter (P::depth, 0.3f);
    // Infinity is refused like NaN and not clamped to 1, so the last good value, 0.3, has to
    // remain.
    for (float hostile : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                           -std::numeric_limits<float>::infinity() })
    {
        m.setParameter (P::depth, hostile);
        EXPECT_EQ (m.getParameter (P::depth), 0.3f);
    }
    // Indexes outside the parameters must be ignored by both calls. An unchanged Depth shows that
    // nothing was written in its place.
    m.setParameter (99, 0.5f);
    m.setParameter (-1, 0.5f);
    m.calcParameter (99);
    EXPECT_EQ (m.getParameter (P::depth), 0.3f);
}

// ---- the stereo switch --------------------------------------------------------------

namespace
{
// A module as the floor adds it, heard by a listener first.
struct Announcing
{
    // The module is declared before the log because the log is built from it; members are made in
    // this order and destroyed in reverse, so the log never outlives its module.
    ModuleFxSineTremoloModel m;
    widgettest::MessageLog log { m };

    explicit Announcing (int inputs = 1)
    {
        // Follows the order of a module being added: reset, then rate, block size, tempo and
        // inputs, and only then the calculation that relies on them all.
        m.reset();
        m.setSampleRate (48000.0f);
        m.setExpectedSampleFrame (64, true);
        m.setBpm (120.0f);
        m.setInputsUsed (inputs);
        m.forceCalcParams();
    }
    // Taking the log also empties it, so each call counts only what was heard since the last one.
    int announcements() { return log.take().size(); }
};
} // namespace

TEST (Tremolo, AMonoInputMadeStereoIsAnnouncedOnce)
{
    // With one input the switch decides the number of outputs, 1 or 2. An announcement belongs to
    // a change of that number, not to each call that sets the parameter.
    Announcing a;
    EXPECT_EQ (a.announcements(), 0) << "nothing after the settling that follows construction";
    EXPECT_EQ (a.m.getOutputsUsed(), 1);

    a.m.setParameter (P::stereoOn, 1.0f);
    EXPECT_EQ (a.m.getOutputsUsed(), 2);
    EXPECT_EQ (a.log.take(), juce::StringArray ("ModuleViewController arrangeModelInputsOutputs"));
    a.m.setParameter (P::stereoOn, 1.0f);
    a.m.forceCalcParams();
    EXPECT_EQ (a.announcements(), 0) << "nothing changed";
    a.m.setParameter (P::stereoOn, 0.0f);
    EXPECT_EQ (a.announcements(), 1);
    EXPECT_EQ (a.m.getOutputsUsed(), 1);
}

TEST (Tremolo, AnAnnouncementFromAHostThreadWaitsForTheTimer)
{
    Announcing a;
    // The thread is joined at once, so the parameter is already set and only the announcement is
    // still to come.
    std::thread ([&a] { a.m.setParameter (P::stereoOn, 1.0f); }).join();
    // The timer's tick, on the message thread.
    int heard = 0;
    // Waits up to about a second, in steps of 10 ms, and stops at the first tick that brings
    // anything. Two announcements in that tick would give 2 and fail.
    for (int k = 0; k < 100 && heard == 0; ++k)
    {
        std::this_thread::sleep_for (std::chrono::milliseconds (10));
        heard = a.announcements();
    }
    EXPECT_EQ (heard, 1);
    // Asks for pending requests directly: the one already announced must be gone.
    a.m.serviceRequests();
    EXPECT_EQ (a.announcements(), 0) << "once";
}

TEST (Tremolo, StereoInputsAnnounceNothingUntilTheInputTurnsMono)
{
    // Two inputs always give two outputs, so moving the switch changes nothing that the listener
    // needs to know.
    Announcing a (2);
    a.m.setParameter (P::stereoOn, 1.0f);
    a.m.setParameter (P::stereoOn, 0.0f);
    EXPECT_EQ (a.announcements(), 0);
    EXPECT_EQ (a.m.getOutputsUsed(), 2);

    // A check with two inputs, then one with a single input and the switch
    // unchanged: announced once.
    a.m.setInputsUsed (1);
    // Setting the same value again still runs the check. The outputs have gone from 2 to 1 because
    // of the input, so this is announced although the switch did not move.
    a.m.setParameter (P::stereoOn, 0.0f);
    EXPECT_EQ (a.announcements(), 1);
    a.m.setParameter (P::stereoOn, 0.0f);
    EXPECT_EQ (a.announcements(), 0);
}

// ---- "MODULESTATE" ------------------------------------------------------------------

TEST (Tremolo, DefaultStateIsWrittenInTheModulesOrder)
{
    ModuleFxSineTremoloModel m;
    // RateSync is written as its step, 0.5 * 18 = 9, and the other numbers with five decimals.
    // SyncOn comes third here although its parameter index is the last.
    EXPECT_EQ (stateTexts (*m.getModuleStateElement()),
               (std::vector<juce::String> { "OnBypass=true:boolean", "StereoOn=false:boolean", "SyncOn=false:boolean",
                                            "Rate=0.50000:number", "RateSync=9:number", "Shape=0.50000:number",
                                            "Depth=0.50000:number", "Level=0.50000:number" }));
    m.setParameter (P::shape, 0.123456f);
    m.setParameter (P::rateSync, 1.0f / 6.0f);
    const auto state = m.getModuleStateElement();
    // Children are counted in the written order, where 5 is Shape and 4 is RateSync. 0.123456 is
    // rounded to 0.12346, and 1/6 of 18 steps is written as 3.
    EXPECT_EQ (state->getChildElement (5)->getAllSubText(), "0.12346");
    EXPECT_EQ (state->getChildElement (4)->getAllSubText(), "3");
}

TEST (Tremolo, StateReadingAsOneTable)
{
    const float keep = keepsDefault;
    // The type is not checked, even when misspelt, but property has to be the first attribute or
    // the value is skipped. Only the exact word true switches on; TRUE and 1 read as off. Unknown
    // names are passed over and reading goes on. 1e39 is beyond the float range and ends at 1, nan
    // keeps the default, and plain words read as 0.
    expectStateValues<ModuleFxSineTremoloModel> ({
        { R"(<Value property="RateSync" type="number">9</Value>)", P::rateSync, 0.5f },
        { R"(<Value property="RateSync" type="number">3</Value>)", P::rateSync, 1.0f / 6.0f },
        { R"(<Value property="StereoOn" type="number">true</Value>)", P::stereoOn, 1.0f },
        { R"(<Value property="StereoOn" type="booelan">true</Value>)", P::stereoOn, 1.0f },
        { R"(<Value property="OnBypass" type="boolean">TRUE</Value>)", P::onBypass, 0.0f },
        { R"(<Value property="OnBypass" type="boolean">1</Value>)", P::onBypass, 0.0f },
        { R"(<Value type="number" property="Depth">0.9</Value>)", P::depth, keep },
        { R"(<Value property="Wobble" type="number">0.9</Value><Value property="Depth" type="number">0.25</Value>)",
          P::depth, 0.25f },
        { R"(<Value property="Rate" type="number">0.75</Value>)", P::depth, keep },
        { R"(<Value property="Shape" type="number">0.12346</Value>)", P::shape, 0.12346f },
        { R"(<Value property="Depth" type="number">1e39</Value>)", P::depth, 1.0f },
        { R"(<Value property="Depth" type="number">nan</Value>)", P::depth, keep },
        { R"(<Value property="Depth" type="number">-3</Value>)", P::depth, 0.0f },
        { R"(<Value property="RateSync" type="number">1e39</Value>)", P::rateSync, 1.0f },
        { R"(<Value property="RateSync" type="number">nan</Value>)", P::rateSync, keep },
        { R"(<Value property="RateSync" type="number">-3</Value>)", P::rateSync, 0.0f },
        { R"(<Value property="Level" type="number">words</Value>)", P::level, 0.0f },
    });
}

// Hostile documents as the floor reads them: nothing changes but clamped
// values, nothing breaks (the sanitizer build runs this too).
TEST (Tremolo, HostileFilterStatesLeaveAPlayableModule)
{
    // The first document has impossible channel counts, nested values, missing names and 1e-50,
    // which is too small for a float. The second carries another module's name. The third has a
    // step beyond the 32-bit integer range, which would overflow if it were converted before being
    // limited.
    const char* documents[] {
        R"(<FILTER><MODULEDESC name="Sine Tremolo"/><MODULEINOUT numInputsUsed="7" numOutputsUsed="-4"/>
           <MODULESTATE><Value property="StereoOn">true<Value property="Rate">0.9</Value></Value>
           <Value property="Rate" type="number">1e-50</Value><Value property="Shape">-0</Value>
           <Value property="">0.5</Value><Value/><Text property="Depth">0.2</Text></MODULESTATE></FILTER>)",
        R"(<FILTER><MODULEDESC name="Other"/><MODULESTATE><Value property="Depth">0.1</Value></MODULESTATE></FILTER>)",
        R"(<FILTER><MODULESTATE><Value property="SyncOn">true</Value><Value property="RateSync">18000000000</Value>
           </MODULESTATE></FILTER>)",
    };
    for (const char* text : documents)
        expectPlayableAfterFilterState<ModuleFxSineTremoloModel> (text);
}
