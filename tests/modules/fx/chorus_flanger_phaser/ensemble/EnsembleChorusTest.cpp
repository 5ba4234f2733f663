// The Ensemble chorus against its design, and the modulation frame's rules as
// they play in it.
#include "../ModulationChecks.h"

#include "modules/fx/chorus_flanger_phaser/ensemble/ModuleFxEnsembleChorusModel.h"
#include "plugin/floor/ModuleFactory.h"
#include "support/AllocationCounter.h"
#include "support/HeapBytes.h"
#include "support/Sanitized.h"
#include "support/ui/WidgetHarness.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <complex>
#include <limits>

using namespace modulation_test;
using P = ChorusParameters::Index;
using Chorus = ModuleFxEnsembleChorusModel;

namespace
{
// Drives the Ensemble chorus without its panel and compares its sound, its LFO rate, its voice
// delays and its saved state with figures worked out here or with the shared modulation checks. A
// test builds its own model, sets parameters, calls prepare and then runs blocks; the order
// matters, because settings made before prepare are in force after it, while later edits wait for
// the next block. The rate and delay are read from the engine between blocks, which shows when an
// edit arrives as well as what it does.
float lfoHz (const Chorus& m)
{
    return m.getEngine().lfo().getFreq();
}

// Reads the present delay of one voice in milliseconds. Its signature is the one the sweep checks
// take as a probe, so it is passed to them by name.
float voiceDelay (const Chorus& m, int voice)
{
    return m.getEngine().voiceDelayMs (voice);
}
} // namespace

TEST (EnsembleChorus, FactoryMakesItWithItsIdentityAndRows)
{
    expectModelIdentity ({ 1200, "Ensemble Chorus", "A true classic chorusing effect with great tone. soft, deep, and rich.",
                           "Chorus" },
                         8);
    auto m = createNewModuleModel (1200);
    const char* names[] { "OnBypass", "Rate", "RateSync", "Depth", "Mix", "Level", "StereoOn", "SyncOn" };
    // The RateSync default is the float nearest to 1/6, step 3 of the 18 note steps. The
    // comparisons are exact, so the literal must keep its digits.
    const float defaults[] { 1.0f, 0.2f, 0.1666666716337204f, 0.2f, 0.5f, 0.5f, 0.0f, 0.0f };
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_STREQ (m->getParameterName (i), names[i]);
        EXPECT_EQ (m->getDefaultParameter (i), defaults[i]);
        EXPECT_EQ (m->getParameter (i), defaults[i]);
    }
    // Index 8 is one past the last row and -1 lies before the first: both must give an empty
    // answer and not read outside the table.
    EXPECT_STREQ (m->getParameterName (8), "");
    EXPECT_EQ (m->getDefaultParameter (-1), 0.0f);
    EXPECT_EQ (getModuleIdFromName ("Ensemble Chorus"), 1200);
}

// ---- rates -------------------------------------------------------------------

TEST (EnsembleChorus, RatesAsOneTable)
{
    // The synced rows assume 120 bpm, a beat of 0.5 s. RateSync 1/6 is a whole note: 4 x 0.5 = 2
    // s, so 0.5 Hz. RateSync 1 lasts 0.083 beats, 0.0415 s, so about 24.1 Hz, which shows that the
    // free rate's top of 20 Hz does not cap a synced one.
    const struct
    {
        float rate, rateSync;
        bool sync;
        float hz;
    } cases[] {
        { 0.0f, 0.0f, false, 0.01f },   { 0.2f, 0.0f, false, 0.352f },          { 0.5f, 0.0f, false, 2.0f },
        { 1.0f, 0.0f, false, 20.0f },   { 0.0f, 1.0f / 6.0f, true, 0.5f },      { 0.0f, 0.5f, true, 3.00075f },
        { 0.0f, 1.0f, true, 1.0f / (0.5f * 0.083f) },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.hz);
        Chorus m;
        m.setParameter (P::rate, c.rate);
        m.setParameter (P::rateSync, c.rateSync);
        m.setParameter (P::syncOn, c.sync ? 1.0f : 0.0f);
        prepare (m, 48000.0f, 64);
        // The tolerance is a thousandth of the expected rate, so the 0.01 Hz row is held as
        // tightly as the 20 Hz one.
        EXPECT_NEAR (lfoHz (m), c.hz, 1e-3f * c.hz);
    }
}

TEST (EnsembleChorus, TheSyncedRateFollowsTheTempoFromTheNextBlock)
{
    Chorus m;
    m.setParameter (P::syncOn, 1.0f);
    prepare (m, 48000.0f, 64);
    EXPECT_FLOAT_EQ (lfoHz (m), 0.5f);
    m.setBpm (60.0f);
    EXPECT_FLOAT_EQ (lfoHz (m), 0.5f) << "nothing before the next block";
    block (m);
    // At 60 bpm a whole note lasts 4 s, hence 0.25 Hz.
    EXPECT_FLOAT_EQ (lfoHz (m), 0.25f);
    // A tempo that is not a number, zero or negative must leave the last good one in force: the
    // rate stays at the 0.25 Hz of 60 bpm.
    for (float hostile : { std::numeric_limits<float>::quiet_NaN(), 0.0f, -5.0f })
    {
        m.setBpm (hostile);
        block (m);
        EXPECT_FLOAT_EQ (lfoHz (m), 0.25f) << hostile;
    }
}

// Rate and Depth edits reach the oscillator and the lines at the audio
// thread's next block start, not before.
TEST (EnsembleChorus, EditsApplyAtTheNextBlockStart)
{
    Chorus m;
    // Starting from depth 0 keeps the delay within 7.01 ms until the edit arrives, so a larger
    // delay later proves that it did.
    m.setParameter (P::depth, 0.0f);
    prepare (m, 48000.0f, 64);
    set (m, P::rate, 1.0f);
    set (m, P::depth, 1.0f);
    // Still the rate of the default 0.2, although the parameter already holds 1.
    EXPECT_NEAR (lfoHz (m), 0.352f, 1e-3f);
    block (m);
    EXPECT_FLOAT_EQ (lfoHz (m), 20.0f);
    // The sweep ramps from 0.01 ms towards 10 ms over the band's ramp.
    const auto s = sweepOf (m, 4096, voiceDelay);
    // The old depth could not pass 7.01 ms. At 20 Hz a cycle is 2400 samples, so the 4096 taken
    // contain a top of the sweep, and 9 ms leaves room for a ramp that has not reached the full
    // width by then.
    EXPECT_GT (*std::max_element (s.left.begin(), s.left.end()), 9.0f);
}

// ---- the signal path -------------------------------------------------------------

// Mix 0: the dry path alone, pre- and de-emphasis cancelling, so the two
// 10 Hz exponential-map high-passes are all that is heard.
TEST (EnsembleChorus, MixZeroIsTheTwoHighPasses)
{
    const double fs = 48000.0;
    // The pole of one high-pass under the exponential map, about 0.9987 at 48 kHz. The gain p in
    // the numerator belongs to the same map, so the oracle must keep it.
    const double p = std::exp (-2.0 * M_PI * 10.0 / fs);
    const auto highPass = [&] (double hz) {
        const auto zInverse = std::polar (1.0, -2.0 * M_PI * hz / fs);
        return std::abs (p * (1.0 - zInverse) / (1.0 - p * zInverse));
    };
    for (double hz : { 20.0, 100.0, 1000.0 })
        for (int inputs : { 1, 2 })
        {
            SCOPED_TRACE (hz);
            Chorus m;
            m.setParameter (P::mix, 0.0f);
            prepare (m, (float) fs, 256, inputs);
            auto x = sine (3 * (int) fs, hz, fs);
            auto y = x;
            run (m, x, y, 256);
            // Two of the three seconds let the high-passes settle. The last one is measured
            // because it holds a whole number of cycles of each test frequency; 0.5 is the
            // amplitude of the input sine.
            const double gain = amplitudeAt (x, hz, fs, 2 * (size_t) fs, (size_t) fs) / 0.5;
            // 40 log10 and not 20, since the signal passes the same high-pass twice.
            EXPECT_NEAR (20.0 * std::log10 (gain), 40.0 * std::log10 (highPass (hz)), 0.001);
        }
}

TEST (EnsembleChorus, TheVoiceSweepsSevenToSevenPlusTheWidth)
{
    const struct
    {
        float depth, lowest, highest;
    } cases[] { { 0.0f, 7.0f, 7.01f }, { 1.0f, 7.0f, 17.0f } };
    for (const auto& c : cases)
    {
        Chorus m;
        m.setParameter (P::depth, c.depth);
        // 2 Hz at 8 kHz is a cycle of 4000 samples, so the 8000 samples taken below hold two whole
        // cycles and meet both ends of the sweep.
        m.setParameter (P::rate, 0.5f); // 2 Hz
        prepare (m, 8000.0f, 1);
        const auto s = sweepOf (m, 8000, voiceDelay);
        const auto [low, high] = std::minmax_element (s.left.begin(), s.left.end());
        EXPECT_GE (*low, c.lowest - 1e-4f);
        EXPECT_LE (*high, c.highest + 1e-4f);
        // The limits above are strict, while these allow 2 % of the width for a turning point that
        // is not met exactly. At depth 1 the lowest delay may lie between 6.9999 and about 7.2 ms:
        // the voice must come near its ends but not pass them.
        EXPECT_NEAR (*low, c.lowest, 0.02f * (c.highest - c.lowest) + 1e-4f) << c.depth;
        EXPECT_NEAR (*high, c.highest, 0.02f * (c.highest - c.lowest) + 1e-4f) << c.depth;
    }
}

// A cycle of 4096 samples (0.25 table entries a sample): the right voice reads
// where the left one read 2048 samples later.
TEST (EnsembleChorus, WithStereoOnTheVoicesSweepHalfACycleApart)
{
    expectVoicesHalfACycleApart<Chorus> (voiceDelay);
}

TEST (EnsembleChorus, OneInputWithStereoOnGivesTwoDifferingOutputs)
{
    // Full depth drives the two voices, half a cycle apart, furthest from each other, so the
    // outputs clearly differ.
    expectAMonoInputMadeStereo<Chorus> ([] (Chorus& m) { m.setParameter (P::depth, 1.0f); });
}

TEST (EnsembleChorus, TwoIdenticalInputsWithStereoOffGiveIdenticalOutputs)
{
    // Full depth is the hard case here: a phase shift left between the two sides would show most
    // in a wide sweep.
    expectIdenticalInputsGiveIdenticalOutputs<Chorus> ([] (Chorus& m) { m.setParameter (P::depth, 1.0f); });
}

TEST (EnsembleChorus, SilenceInGivesExactZerosOverAParameterGrid)
{
    // The loops below make 96 combinations, and take() decides which of them run. It has to be
    // asked once per combination, before any work is done.
    CaseSpread spread;
    for (float depth : { 0.0f, 1.0f })
        for (float mix : { 0.0f, 0.5f, 1.0f })
            for (float level : { 0.0f, 1.0f })
                for (float rate : { 0.0f, 1.0f })
                    for (int inputs : { 1, 2 })
                        for (float switches : { 0.0f, 1.0f })
                        {
                            if (! spread.take())
                                continue;
                            Chorus m;
                            // One value sets both StereoOn and SyncOn, which halves the grid; a
                            // mixed pair of switches is not covered here.
                            for (auto [p, v] : { std::pair { P::depth, depth }, { P::mix, mix }, { P::level, level },
                                                 { P::rate, rate }, { P::stereoOn, switches }, { P::syncOn, switches } })
                                m.setParameter (p, v);
                            prepare (m, 44100.0f, 64, inputs);
                            auto l = constant (8192, 0.0f), r = l;
                            run (m, l, r, 64);
                            // A value of 0 switches the effect off, so the second run covers the
                            // fade-out, about 198 samples at 44.1 kHz, and the plain pass-through
                            // after it.
                            set (m, P::onBypass, 0.0f);
                            auto l2 = constant (1024, 0.0f), r2 = l2;
                            run (m, l2, r2, 64);
                            // The comparison is with exact zero, so a tiny offset or a decaying
                            // remnant fails as well.
                            for (const auto* v : { &l, &r, &l2, &r2 })
                                ASSERT_EQ (peak (*v), 0.0f) << depth << " " << mix << " " << level << " " << inputs;
                        }
}

// calc() while playing recomputes the same coefficients and leaves the lines
// where they write: nothing changes in the output.
TEST (EnsembleChorus, CalcDuringPlaybackLeavesTheVoiceAlone)
{
    expectCalcDuringPlaybackChangesNothing<Chorus> ([] (Chorus& m) { m.setParameter (P::depth, 0.7f); });
}

// ---- the frame's figures ------------------------------------------------------------

// Level 0 makes the effect exact zeros, so a constant 1 shows the fade's dry
// gain: it reaches the input after int (fs x 0.0045) steps, then passes.
TEST (EnsembleChorus, SwitchedOffTheBlockFadesToTheInput)
{
    for (float fs : { 44100.0f, 48000.0f, 96000.0f })
    {
        SCOPED_TRACE (fs);
        Chorus m;
        m.setParameter (P::level, 0.0f);
        prepare (m, fs, 1024);
        // One block with the effect on comes first, so the fade starts from a playing module.
        block (m, 1024);
        set (m, P::onBypass, 0.0f);
        auto l = constant (1024, 1.0f), r = l;
        m.processBlock (l.data(), r.data(), 1024);
        // The cast cuts the fraction: 44100 x 0.0045 = 198.45 gives 198 steps, so the gain rises
        // by about 0.00505 a sample.
        const int steps = (int) (fs * 0.0045f);
        // The difference of two neighbouring samples gives the slope of the linear fade, whatever
        // value its first sample has.
        EXPECT_NEAR (l[1] - l[0], 1.0f / (float) steps, 1e-6f);
        const auto reached = std::find (l.begin(), l.end(), 1.0f) - l.begin();
        EXPECT_GE (reached, steps);
        // Two samples of slack allow for where the ramp starts and for rounding in its sum before
        // it lands on exactly 1.
        EXPECT_LE (reached, steps + 2);
        EXPECT_EQ (peak (l, (size_t) reached), 1.0f);
        // With the peak also 1 from there on, the output can neither dip nor overshoot after the
        // fade.
        EXPECT_EQ (*std::min_element (l.begin() + reached, l.end()), 1.0f);
        EXPECT_EQ (l, r);
    }
}

// The end of a fade-out clears every history, the lines' too (in constant
// time: what they held reads as silence): switched on again over silence,
// nothing of the old signal comes back.
TEST (EnsembleChorus, SwitchedOnAgainAfterAFadeOutNothingOfTheOldSignalReturns)
{
    expectAFadeOutsEndClearsTheOldSignal<Chorus> (
        [] (Chorus& m)
        {
            // Full depth and mix let whatever a line still held be heard undiluted by the dry
            // path.
            m.setParameter (P::depth, 1.0f);
            m.setParameter (P::mix, 1.0f);
        },
        0.0f);
}

TEST (EnsembleChorus, OutputIsBitIdenticalAcrossBlockSizes)
{
    for (bool stereo : { false, true })
    {
        std::vector<std::vector<float>> outputs;
        // Single samples, the prepared size, and a block far above the 64 prepared. 6000 is not a
        // multiple of 64, so that run also ends in a short block of 48.
        for (int size : { 1, 64, 1000 })
        {
            Chorus m;
            m.setParameter (P::depth, 0.8f);
            m.setParameter (P::stereoOn, stereo ? 1.0f : 0.0f);
            m.setParameter (P::syncOn, 1.0f);
            m.setParameter (P::rateSync, 0.7f);
            prepare (m, 48000.0f, 64, 1);
            auto l = noise (6000, 11), r = constant (6000, 0.0f);
            run (m, l, r, size);
            // The right channel is appended to the left, so one comparison covers both.
            l.insert (l.end(), r.begin(), r.end());
            outputs.push_back (l);
        }
        // Exact equality means that ramps and the LFO have to advance by samples and not by
        // blocks; a step taken once per block would differ here.
        EXPECT_EQ (outputs[0], outputs[1]) << stereo;
        EXPECT_EQ (outputs[0], outputs[2]) << stereo;
    }
}

// Macro automation (StereoOn, SyncOn, Depth, Mix) and edits applied at the
// block start, fades, and blocks longer than prepared.
TEST (EnsembleChorus, ProcessBlockAllocatesNothing)
{
    QORBIT_REQUIRE_ALLOCATION_COUNTER();
    expectProcessBlockAllocatesNothing<Chorus> ({ P::stereoOn, P::syncOn, P::depth, P::mix });
}

TEST (EnsembleChorus, FiniteAndCleanOverParametersRatesAndBlockSizes)
{
    // The rates reach from 8 to 384 kHz, with blocks of one sample and of 4096; the empty callback
    // adds no further settings.
    expectFiniteAndClean<Chorus> ({ 8000.0f, 44100.0f, 96000.0f, 384000.0f }, { 1, 4096 }, 0.9, [] (Chorus&, float) {});
}

// The two lines reach 7 ms plus the sweep and the margin: about 0.7 MB at
// 192 kHz for the whole module, not 2.11 s a line.
TEST (EnsembleChorus, MemoryStaysWithinWhatTheVoiceReads)
{
    if (CaseSpread::sanitized)
        GTEST_SKIP() << "the C library's count is not the sanitizer's";
    // Line length follows the sample rate: 7 ms plus 10 ms of sweep is about 750 samples at 44.1
    // kHz and 3264 at 192 kHz, margin aside. The limits grow by less than the rate because they
    // also cover parts of fixed size.
    for (const auto& [fs, limit] : { std::pair { 44100.0f, 250'000LL }, { 192000.0f, 800'000LL } })
    {
        // Taken before the model exists, and the model is made on the heap, so the count includes
        // the object itself as well as what prepare allocates. It must still be alive when the
        // second count is read.
        const long long before = liveHeapBytes();
        auto m = std::make_unique<Chorus>();
        prepare (*m, fs, 512);
        const long long used = liveHeapBytes() - before;
        EXPECT_LT (used, limit) << fs;
        std::printf ("Ensemble Chorus at %.0f Hz: %lld bytes\n", (double) fs, used);
    }
}

// ---- the stereo switch --------------------------------------------------------------

TEST (EnsembleChorus, AMonoInputMadeStereoIsAnnouncedOnceEachWay)
{
    expectAMonoInputMadeStereoIsAnnouncedOnceEachWay<Chorus>();
}

// ---- "MODULESTATE" ------------------------------------------------------------------

TEST (EnsembleChorus, DefaultStateIsWrittenInTheFamiliesOrder)
{
    Chorus m;
    // The order is that of the saved text, switches first, and not that of the parameter indices.
    // RateSync is written as its step, 1/6 x 18 = 3. The type of StereoOn reads "booelan" in the
    // saved text, and the comparison holds it to that spelling.
    EXPECT_EQ (stateTexts (*m.getModuleStateElement()),
               (std::vector<juce::String> { "OnBypass=true:boolean", "StereoOn=false:booelan", "SyncOn=false:boolean",
                                            "Rate=0.20000:number", "RateSync=3:number", "Depth=0.20000:number",
                                            "Mix=0.50000:number", "Level=0.50000:number" }));
}

TEST (EnsembleChorus, StateReadingAsOneTable)
{
    // Marks the rows whose text must be refused, leaving the parameter at its default.
    const float keep = keepsDefault;
    // Finite numbers out of range are clamped: Rate 2.75 becomes 1, Depth -3 becomes 0, and
    // RateSync 40 stops at step 18, which is 1. Infinity and NaN are refused and not clamped. A
    // switch accepts both spellings of its type, and "yes" reads as off. In the last row an
    // unknown property is passed over, and the Mix after it is read although it has no type.
    expectStateValues<Chorus> ({
        { R"(<Value property="StereoOn" type="boolean">true</Value>)", P::stereoOn, 1.0f },
        { R"(<Value property="StereoOn" type="booelan">true</Value>)", P::stereoOn, 1.0f },
        { R"(<Value property="StereoOn" type="booelan">yes</Value>)", P::stereoOn, 0.0f },
        { R"(<Value property="RateSync" type="number">3</Value>)", P::rateSync, 3.0f / 18.0f },
        { R"(<Value property="RateSync" type="number">18</Value>)", P::rateSync, 1.0f },
        { R"(<Value property="RateSync" type="number">40</Value>)", P::rateSync, 1.0f },
        { R"(<Value property="Rate" type="number">2.75</Value>)", P::rate, 1.0f },
        { R"(<Value property="Rate" type="number">inf</Value>)", P::rate, keep },
        { R"(<Value property="Mix" type="number">nan</Value>)", P::mix, keep },
        { R"(<Value property="Depth" type="number">-3</Value>)", P::depth, 0.0f },
        { R"(<Value property="Level" type="number">0.12346</Value>)", P::level, 0.12346f },
        { R"(<Value property="Chorus" type="number">0.9</Value><Value property="Mix">0.25</Value>)", P::mix, 0.25f },
    });
}

TEST (EnsembleChorus, HostileFilterStatesLeaveAPlayableModule)
{
    // The first document gives impossible input and output counts, a Value nested in another,
    // 1e39, which is beyond the largest float (about 3.4e38), a negative zero, and empty or
    // foreign elements. The second asks for a note step far above the 32-bit integer limit of
    // 2147483647, with SyncOn on so that the LFO rate depends on that step.
    const char* documents[] {
        R"(<FILTER><MODULEDESC name="Ensemble Chorus"/><MODULEINOUT numInputsUsed="7" numOutputsUsed="-4"/>
           <MODULESTATE><Value property="StereoOn">true<Value property="Rate">0.9</Value></Value>
           <Value property="Rate" type="number">1e39</Value><Value property="Depth">-0</Value>
           <Value property="">0.5</Value><Value/><Text property="Mix">0.2</Text></MODULESTATE></FILTER>)",
        R"(<FILTER><MODULESTATE><Value property="SyncOn">true</Value><Value property="RateSync">18000000000</Value>
           </MODULESTATE></FILTER>)",
    };
    for (const char* text : documents)
        expectPlayableAfterFilterState<Chorus> (text);
}
