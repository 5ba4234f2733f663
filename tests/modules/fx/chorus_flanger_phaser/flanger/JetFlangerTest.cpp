// The Jet flanger against its design: levels, regeneration, the sweep, the
// block start, its state and the frame's rules as they play in it.
#include "../ModulationChecks.h"

#include "modules/fx/chorus_flanger_phaser/flanger/ModuleFxJetFlangerModel.h"
#include "plugin/floor/ModuleFactory.h"
#include "support/AllocationCounter.h"
#include "support/HeapBytes.h"
#include "support/Sanitized.h"
#include "support/dsp/FilterResponse.h"
#include "support/ui/WidgetHarness.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <limits>

using namespace modulation_test;
using P = JetFlangerParameters::Index;
using Jet = ModuleFxJetFlangerModel;
using Poly = std::vector<double>;

namespace
{
float lineDelay (const Jet& m, int line)
{
    return m.getEngine().lineDelayMs (line);
}

double energyDb (const std::vector<float>& x, size_t from, size_t to)
{
    double sum = 1e-300;
    for (size_t i = from; i < to; ++i)
        sum += (double) x[i] * (double) x[i];
    return 10.0 * std::log10 (sum);
}

// The largest step between neighbouring samples in [from, to).
float largestStep (const std::vector<float>& x, size_t from, size_t to)
{
    float largest = 0.0f;
    for (size_t i = std::max<size_t> (from, 1); i < to; ++i)
        largest = std::max (largest, std::abs (x[i] - x[i - 1]));
    return largest;
}

// The diode stage reads its table 11 uV below its rest point (910.22 entries
// a volt): silence leaves a blip of -90 to -80 dBFS (Level 1) after every
// clear, which the band-pass behind the line then blocks.
constexpr float restBlip = 3e-4f;
} // namespace

TEST (JetFlanger, FactoryMakesItWithItsIdentityAndRows)
{
    expectModelIdentity ({ 1301, "Jet Flanger", "Warm and massive. Creates supersonic jet howl or cool spacey.", "Flanger" },
                         10);
    auto m = createNewModuleModel (1301);
    const char* names[] { "OnBypass", "Rate", "RateSync", "Depth", "Feedback", "Delay", "Mix", "Level", "StereoOn", "SyncOn" };
    const float defaults[] { 1.0f, 0.2f, 0.1666666716337204f, 0.2f, 0.5f, 0.0f, 0.5f, 0.5f, 0.0f, 0.0f };
    for (int i = 0; i < 10; ++i)
    {
        EXPECT_STREQ (m->getParameterName (i), names[i]);
        EXPECT_EQ (m->getDefaultParameter (i), defaults[i]);
        EXPECT_EQ (m->getParameter (i), defaults[i]);
    }
    EXPECT_EQ (getModuleIdFromName ("Jet Flanger"), 1301);
}

// ---- levels -----------------------------------------------------------------------

// Mix 0 and Level 0.5: the input through pre- and de-emphasis, times -1.47.
TEST (JetFlanger, MixZeroIsTheEmphasisPairTimesMinusOnePointFourSeven)
{
    const Poly preDen { 1.0, 3.3051e-05, 1.6829999999999998e-12 }, preNum { 1.0, 0.000363, 0.0 };
    const Poly deDen { 150000.0, 3354.4500000000003, 1.1979 }, deNum { 0.0, -2200.0, -0.07260000000000001 };
    const double fs = 48000.0;
    for (double hz : { 10.0, 100.0, 1000.0, 5000.0 })
        for (int inputs : { 1, 2 })
        {
            SCOPED_TRACE (hz);
            Jet m;
            m.setParameter (P::mix, 0.0f);
            m.setParameter (P::feedback, 1.0f);
            m.setParameter (P::depth, 1.0f);
            prepare (m, (float) fs, 256, inputs);
            auto x = sine (3 * (int) fs, hz, fs);
            auto y = x;
            run (m, x, y, 256);
            const double gain = amplitudeAt (x, hz, fs, 2 * (size_t) fs, (size_t) fs) / 0.5;
            const auto digital = filter_response::bilinearImage (preDen, preNum, hz, fs)
                                 * filter_response::bilinearImage (deDen, deNum, hz, fs) * -1.47;
            EXPECT_NEAR (gain, std::abs (digital), 1e-5 * std::abs (digital));
            // The analogue pair: about 0.98 from 100 Hz up, -2 dB at 10 Hz.
            const auto s = std::complex<double> (0.0, 2.0 * M_PI * hz);
            const double analogue = std::abs (filter_response::polynomialAt (preNum, s) / filter_response::polynomialAt (preDen, s)
                                              * filter_response::polynomialAt (deNum, s) / filter_response::polynomialAt (deDen, s))
                                    * 1.47;
            if (hz >= 100.0)
                EXPECT_NEAR (analogue, 0.98, 0.01);
            else
                EXPECT_NEAR (20.0 * std::log10 (analogue), -2.0, 0.3);
            EXPECT_NEAR (gain, analogue, hz < 5000.0 ? 0.002 : 0.02);
        }
}

// Feedback 1: the loop rings (its gain stays below 1) and dies away.
TEST (JetFlanger, FullFeedbackRingsAndDecays)
{
    const int fs = 48000;
    std::vector<double> tails;
    for (float feedback : { 0.0f, 1.0f })
    {
        Jet m;
        m.setParameter (P::feedback, feedback);
        m.setParameter (P::delay, 0.5f);
        prepare (m, (float) fs, 512, 1);
        auto l = constant (10 * fs, 0.0f), r = l;
        l[0] = 0.5f;
        run (m, l, r, 512);
        ASSERT_EQ (firstUncleanSample (l), -1) << feedback;
        const double first = energyDb (l, 0, (size_t) fs), last = energyDb (l, 9 * (size_t) fs, 10 * (size_t) fs);
        EXPECT_LT (last, first - 40.0) << feedback;
        // What rings on past the first pass through the line (5 ms and its sweep).
        tails.push_back (energyDb (l, (size_t) (0.03 * fs), (size_t) (0.3 * fs)));
    }
    EXPECT_GT (tails[1], tails[0] + 10.0) << "Feedback 1 rings longer";
}

// The knob turned from 0 to 1 over half a second on a steady 100 Hz tone: no
// step beyond the largest the tone makes at Feedback 1, where it plays loudest.
TEST (JetFlanger, TurningFeedbackUpDoesNotClick)
{
    const int fs = 48000;
    const auto tone = [fs] { return sine (2 * fs, 100.0, (double) fs, 0.25); };
    Jet steady;
    steady.setParameter (P::feedback, 1.0f);
    prepare (steady, (float) fs, 128, 1);
    auto s = tone(), sr = s;
    run (steady, s, sr, 128);
    const float steadyStep = largestStep (s, (size_t) fs, 2 * (size_t) fs);

    Jet turned;
    turned.setParameter (P::feedback, 0.0f);
    prepare (turned, (float) fs, 128, 1);
    auto t = tone(), tr = t;
    const int blocks = fs / 2 / 128;
    for (int b = 0; b * 128 < (int) t.size(); ++b)
    {
        if (b <= blocks)
            set (turned, P::feedback, (float) b / (float) blocks);
        turned.processBlock (t.data() + b * 128, tr.data() + b * 128, 128);
    }
    EXPECT_LE (largestStep (t, (size_t) (0.1 * fs), t.size()), 1.05f * steadyStep);
}

// ---- the sweep ------------------------------------------------------------------------

TEST (JetFlanger, TheLinesSweepFromTheDelayByTheDepth)
{
    expectTheLinesSweepFromTheDelayByTheDepth<Jet> (lineDelay);
}

TEST (JetFlanger, WithStereoOnTheRightLineSweepsHalfACycleLater)
{
    expectVoicesHalfACycleApart<Jet> (lineDelay);
}

// ---- the block start -------------------------------------------------------------

// Feedback and Depth reach the sound, Delay its ramp, at the block start
// after their edit; Mix is read at every block start, with or without a
// calcParameter.
TEST (JetFlanger, EditsActFromTheNextBlockStart)
{
    struct Edit
    {
        int parameter;
        float value;
        bool calculated;
    };
    for (const auto& e : { Edit { P::feedback, 1.0f, true }, Edit { P::depth, 1.0f, true }, Edit { P::mix, 1.0f, false },
                           Edit { P::delay, 1.0f, true } })
    {
        SCOPED_TRACE (e.parameter);
        Jet edited, plain;
        for (Jet* m : { &edited, &plain })
        {
            m->setParameter (P::feedback, 0.3f);
            prepare (*m, 48000.0f, 256, 2);
        }
        auto l1 = noise (4096, 3), r1 = noise (4096, 4), l2 = l1, r2 = r1;
        float lineMs = 0.0f;
        for (size_t i = 0; i < l1.size(); i += 256)
        {
            if (i == 2048)
            {
                lineMs = plain.getEngine().lineDelayMs (0);
                edited.setParameter (e.parameter, e.value);
                if (e.calculated)
                    edited.calcParameter (e.parameter);
                EXPECT_EQ (edited.getEngine().lineDelayMs (0), plain.getEngine().lineDelayMs (0)) << "nothing before the block";
            }
            edited.processBlock (l1.data() + i, r1.data() + i, 256);
            plain.processBlock (l2.data() + i, r2.data() + i, 256);
        }
        const auto first = std::mismatch (l1.begin(), l1.end(), l2.begin()).first - l1.begin();
        EXPECT_GE (first, 2048) << "nothing heard before the block";
        // Feedback reaches the line's input one sample on, the output the
        // line's delay later.
        EXPECT_LE (first, e.parameter == P::feedback ? 2050 + (int) std::ceil (48.0f * lineMs) : 2048)
            << "heard from the block's start";
        if (e.parameter == P::delay)
        {
            EXPECT_GT (edited.getEngine().lineDelayMs (0), plain.getEngine().lineDelayMs (0) + 0.5f) << "the delay ramps";
        }
    }
}

TEST (JetFlanger, OutputIsBitIdenticalAcrossBlockSizes)
{
    expectAFlangerBitIdenticalAcrossBlockSizes<Jet>();
}

// calc() while playing recomputes the same coefficients and leaves the lines,
// the loop filter's history and the feedback memories alone.
TEST (JetFlanger, CalcDuringPlaybackChangesNothing)
{
    expectCalcDuringPlaybackChangesNothing<Jet> (
        [] (Jet& m)
        {
            m.setParameter (P::feedback, 0.9f);
            m.setParameter (P::delay, 0.4f);
        });
}

// ---- channels ---------------------------------------------------------------------------

TEST (JetFlanger, OneInputWithStereoOnGivesTwoDifferingOutputs)
{
    expectAMonoInputMadeStereo<Jet> ([] (Jet& m) { m.setParameter (P::depth, 1.0f); });
}

TEST (JetFlanger, TwoIdenticalInputsWithStereoOffGiveIdenticalOutputs)
{
    expectIdenticalInputsGiveIdenticalOutputs<Jet> (
        [] (Jet& m)
        {
            m.setParameter (P::depth, 1.0f);
            m.setParameter (P::feedback, 1.0f);
        });
}

// The stereo check of forceCalcParams stays: it only announces a change.
TEST (JetFlanger, AMonoInputMadeStereoIsAnnouncedOnceEachWay)
{
    expectAMonoInputMadeStereoIsAnnouncedOnceEachWay<Jet>();
}

// ---- the frame around it --------------------------------------------------------------

TEST (JetFlanger, SilenceInStaysBelowTheRestBlip)
{
    CaseSpread spread;
    for (float feedback : { 0.0f, 1.0f })
        for (float delay : { 0.0f, 1.0f })
            for (float mix : { 0.0f, 1.0f })
                for (int inputs : { 1, 2 })
                    for (float switches : { 0.0f, 1.0f })
                    {
                        if (! spread.take())
                            continue;
                        Jet m;
                        for (auto [p, v] : { std::pair { P::feedback, feedback }, { P::delay, delay }, { P::mix, mix },
                                             { P::depth, 1.0f }, { P::level, 1.0f }, { P::stereoOn, switches },
                                             { P::syncOn, switches } })
                            m.setParameter (p, v);
                        prepare (m, 44100.0f, 64, inputs);
                        auto l = constant (44100, 0.0f), r = l;
                        run (m, l, r, 64);
                        for (const auto* v : { &l, &r })
                        {
                            ASSERT_LT (peak (*v), restBlip);
                            // Half a second on, also where Feedback 1 keeps it circulating: below -140 dBFS.
                            ASSERT_LT (peak (*v, 22050), 1e-7f);
                        }
                        if (mix == 0.0f)
                        {
                            ASSERT_EQ (peak (l), 0.0f) << "the dry path alone";
                        }
                    }
}

// The end of a fade-out clears every history, the feedback memories too:
// switched on again over silence, nothing of the old signal comes back.
TEST (JetFlanger, SwitchedOnAgainAfterAFadeOutNothingOfTheOldSignalReturns)
{
    expectAFadeOutsEndClearsTheOldSignal<Jet> (
        [] (Jet& m)
        {
            m.setParameter (P::feedback, 1.0f);
            m.setParameter (P::delay, 1.0f);
            m.setParameter (P::mix, 1.0f);
        },
        restBlip);
}

TEST (JetFlanger, ProcessBlockAllocatesNothing)
{
    QORBIT_REQUIRE_ALLOCATION_COUNTER();
    expectProcessBlockAllocatesNothing<Jet> ({ P::stereoOn, P::syncOn, P::feedback, P::delay, P::depth, P::mix });
}

// Driven far past the diodes' knee, Feedback 1.
TEST (JetFlanger, FiniteAndCleanOverParametersRatesAndBlockSizes)
{
    expectFiniteAndClean<Jet> ({ 8000.0f, 11025.0f, 22050.0f, 32000.0f, 44100.0f, 48000.0f, 96000.0f, 192000.0f, 384000.0f },
                               { 1, 64, 1000, 4096 }, 8.0, [] (Jet& m, float) { m.setParameter (P::feedback, 1.0f); });
}

// The two lines reach 10 ms plus the sweep and the margin; the diode table
// is the process's, made once.
TEST (JetFlanger, MemoryStaysWithinWhatTheLinesRead)
{
    if (CaseSpread::sanitized)
        GTEST_SKIP() << "the C library's count is not the sanitizer's";
    const Jet first;
    for (const auto& [fs, limit] : { std::pair { 44100.0f, 250'000LL }, { 48000.0f, 250'000LL }, { 192000.0f, 800'000LL } })
    {
        const long long before = liveHeapBytes();
        auto m = std::make_unique<Jet>();
        prepare (*m, fs, 512);
        const long long used = liveHeapBytes() - before;
        EXPECT_LT (used, limit) << fs;
        std::printf ("Jet Flanger at %.0f Hz: %lld bytes\n", (double) fs, used);
    }
}

TEST (JetFlanger, TwoModulesShareOneDiodeTable)
{
    Jet a, b;
    EXPECT_EQ (a.getEngine().diodeTable(), b.getEngine().diodeTable());
}

// ---- "MODULESTATE" -------------------------------------------------------------------

TEST (JetFlanger, StateIsWrittenInTheFlangersOrderDelayBeforeFeedback)
{
    expectTheFlangersWrittenOrder<Jet>();
}

TEST (JetFlanger, StateReadingAsOneTable)
{
    const float keep = keepsDefault;
    expectStateValues<Jet> ({
        { R"(<Value property="Delay" type="number">0.75</Value>)", P::delay, 0.75f },
        { R"(<Value property="Feedback" type="number">0.25</Value>)", P::feedback, 0.25f },
        { R"(<Value property="Feedback">0.1</Value><Value property="Delay">0.9</Value>)", P::delay, 0.9f },
        { R"(<Value property="Feedback">0.1</Value><Value property="Delay">0.9</Value>)", P::feedback, 0.1f },
        { R"(<Value property="Delay" type="number">12</Value>)", P::delay, 1.0f },
        { R"(<Value property="Feedback" type="number">-1</Value>)", P::feedback, 0.0f },
        { R"(<Value property="Feedback" type="number">nan</Value>)", P::feedback, keep },
        { R"(<Value property="Delay" type="number">inf</Value>)", P::delay, keep },
        { R"(<Value property="StereoOn" type="booelan">true</Value>)", P::stereoOn, 1.0f },
        { R"(<Value property="RateSync" type="number">18</Value>)", P::rateSync, 1.0f },
        { R"(<Value property="Level" type="number">0.12346</Value>)", P::level, 0.12346f },
    });
}

TEST (JetFlanger, HostileFilterStatesLeaveAPlayableModule)
{
    const char* documents[] {
        R"(<FILTER><MODULEDESC name="Jet Flanger"/><MODULEINOUT numInputsUsed="7" numOutputsUsed="-4"/>
           <MODULESTATE><Value property="StereoOn">true<Value property="Feedback">0.9</Value></Value>
           <Value property="Feedback" type="number">1e39</Value><Value property="Delay">-0</Value>
           <Value property="">0.5</Value><Value/><Text property="Mix">0.2</Text></MODULESTATE></FILTER>)",
        R"(<FILTER><MODULESTATE><Value property="SyncOn">true</Value><Value property="RateSync">18000000000</Value>
           <Value property="Delay">1</Value><Value property="Feedback">1</Value></MODULESTATE></FILTER>)",
    };
    for (const char* text : documents)
        expectPlayableAfterFilterState<Jet> (text);
}
