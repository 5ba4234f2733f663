// The Wobblesk vibrato against its design: the laws, the unswept line
// against an independent reference, the onset envelopes, the stereo paths,
// the frame's rules and its state.
#include "../../FxTestSupport.h"
#include "../../chorus_flanger_phaser/ModulationChecks.h"

#include "modules/fx/modulation/wobblesk/ModuleFxWobbleskVibratoModel.h"
#include "support/AllocationCounter.h"
#include "support/dsp/SignalChecks.h"
#include "support/modules/ModuleTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace wobblesk_test
{
using namespace fx_test;
namespace P = AutoVibratoParameters;
using Model = ModuleFxWobbleskVibratoModel;

constexpr double pi = 3.141592653589793;

// A module set up and prepared; `edits` are set before the preparation.
std::unique_ptr<Model> makeModule (std::initializer_list<std::pair<int, float>> edits, float fs = 44100.0f,
                                   int inputs = 1, int block = 64)
{
    auto m = std::make_unique<Model>();
    for (const auto& edit : edits)
        m->setParameter (edit.first, edit.second);
    prepare (*m, fs, block, inputs);
    return m;
}

// Each channel's rate factor, depth factor and LFO value after each sample.
struct Trace
{
    std::vector<double> rate[2], depth[2], lfo[2];
};

Trace traceOf (Model& m, const std::vector<float>& left, const std::vector<float>* right = nullptr)
{
    Trace t;
    for (size_t i = 0; i < left.size(); ++i)
    {
        float l = left[i], r = right != nullptr ? (*right)[i] : 0.0f;
        m.processBlock (&l, &r, 1);
        for (int k = 0; k < 2; ++k)
        {
            t.rate[k].push_back (m.getRateFactor (k));
            t.depth[k].push_back (m.getDepthFactor (k));
            t.lfo[k].push_back (m.getLfoValue (k));
        }
    }
    return t;
}

// The first sample from `from` on whose factor has fallen to 0 (within rounding).
size_t firstAtZero (const std::vector<double>& g, size_t from)
{
    for (size_t i = from; i < g.size(); ++i)
        if (g[i] < 1e-12)
            return i;
    return g.size();
}

// Silence, then a 220 Hz note at 0.5 for `note` samples (a picked note).
std::vector<float> pickedNote (double fs, int silence, int note)
{
    std::vector<float> x ((size_t) (silence + note), 0.0f);
    for (int i = 0; i < note; ++i)
        x[(size_t) (silence + i)] = (float) (0.5 * std::sin (2.0 * pi * 220.0 * i / fs));
    return x;
}

// The 10 Hz high-pass: the input less its one-pole low-pass at exp (-2 pi f / fs).
std::vector<double> highPassed (const std::vector<double>& x, double fs)
{
    const double p = std::exp (-2.0 * pi * 10.0 / fs);
    double lp = 0.0;
    std::vector<double> y (x.size());
    for (size_t i = 0; i < x.size(); ++i)
    {
        lp = (1.0 - p) * x[i] + p * lp;
        y[i] = x[i] - lp;
    }
    return y;
}

// The last sample at which the onset detector's peak (instant rise, 10 ms
// fall) over its 10 ms average of |x| passes (1 - s) 15 + 5; -1 if none.
int lastOnset (const std::vector<double>& x, double fs, double s)
{
    const double c = std::exp (-1000.0 / (fs * 10.0)), threshold = (1.0 - s) * 15.0 + 5.0;
    double peak = 0.0, average = 0.0;
    int last = -1;
    for (size_t i = 0; i < x.size(); ++i)
    {
        const double v = std::max (std::abs (x[i]), 1e-20);
        peak = std::max (v, (peak - v) * c + v);
        average = (average - v) * c + v;
        if (peak / average > threshold)
            last = (int) i;
    }
    return last;
}

TEST (Wobblesk, FactoryMakesTheKindWithItsIdentityAndRows)
{
    expectModelIdentity ({ 1603, "Wobblesk Vibrato", "Rippling, wobbling, and expressive vibrato effect.", "Other Modulation" },
                         14);
    Model m;
    expectParameterRows (m, { { "OnBypass", 1.0f },
                              { "LinkOn", 0.0f },
                              { "RateSensitivity", 0.5f },
                              { "RateRise", 0.5f },
                              { "RateInvertOn", 0.0f },
                              { "RateFreq", 0.5f },
                              { "RateFreqSync", 1.0f / 6.0f },
                              { "DepthSensitivity", 0.5f },
                              { "DepthRise", 0.5f },
                              { "DepthInvertOn", 0.0f },
                              { "DepthAmount", 0.5f },
                              { "Level", 0.5f },
                              { "StereoOn", 0.0f },
                              { "SyncOn", 0.0f } });
}

// ---- the laws ---------------------------------------------------------------------

TEST (Wobblesk, LawsAsOneTable)
{
    const struct
    {
        const char* law;
        double (*f) (double);
        double p, expected, tolerance;
    } rows[] {
        { "rise ms", P::riseMs, 0.0, 0.0, 0.0 },       { "rise ms", P::riseMs, 0.5, 400.0, 1e-9 },
        { "rise ms", P::riseMs, 1.0, 4000.0, 1e-9 },   { "sweep ms", P::sweepMs, 0.0, 0.0, 0.0 },
        { "sweep ms", P::sweepMs, 0.5, 2.0, 1e-12 },   { "sweep ms", P::sweepMs, 1.0, 20.0, 1e-12 },
        { "depth factor", P::taper81, 0.0, 0.0, 0.0 }, { "depth factor", P::taper81, 0.5, 0.1, 1e-15 },
        { "depth factor", P::taper81, 1.0, 1.0, 1e-15 }, { "rate Hz", P::freeRateHz, 0.5, 2.0, 1e-12 },
        { "rate Hz", P::freeRateHz, 1.0, 20.0, 1e-12 },
    };
    for (const auto& r : rows)
        EXPECT_NEAR (r.f (r.p), r.expected, r.tolerance) << r.law << " at " << r.p;

    EXPECT_EQ (P::riseCoefficient (0.0, 44100.0), 0.0);
    for (const double fs : { 44100.0, 96000.0 })
    {
        EXPECT_DOUBLE_EQ (P::riseCoefficient (0.5, fs), std::exp (-1000.0 / (400.0 * fs)));
        EXPECT_DOUBLE_EQ (P::riseCoefficient (1.0, fs), std::exp (-1000.0 / (4000.0 * fs)));
    }
    const struct
    {
        double fs;
        int samples;
    } onsets[] { { 44100.0, 160 }, { 48000.0, 175 }, { 96000.0, 349 } };
    for (const auto& o : onsets)
        EXPECT_EQ (P::onsetLength (o.fs), o.samples) << o.fs;
}

// The module's rate: the free law with its 0.01 Hz floor, and the default
// note value (index 3, four beats) at 120 BPM.
TEST (Wobblesk, TheRateIsTheFreeLawOrTheNoteValueAtTheTempo)
{
    const struct
    {
        float freq, sync;
        double hz;
    } rows[] { { 0.0f, 0.0f, 0.01 }, { 0.5f, 0.0f, 2.0 }, { 1.0f, 0.0f, 20.0 }, { 0.5f, 1.0f, 0.5 } };
    for (const auto& r : rows)
    {
        auto m = makeModule ({ { P::rateFreq, r.freq }, { P::syncOn, r.sync } });
        m->setBpm (120.0f);
        block (*m, 1);
        EXPECT_NEAR (m->getRateHz(), r.hz, 1e-6) << r.freq << " " << r.sync;
    }
    // A tempo change reaches the synced rate at the next block start.
    auto m = makeModule ({ { P::syncOn, 1.0f } });
    m->setBpm (60.0f);
    block (*m, 1);
    EXPECT_NEAR (m->getRateHz(), 0.25, 1e-6);
}

// ---- the unswept line ----------------------------------------------------------------

// No sweep (DepthAmount 0, or the depth envelope off and inverted): the
// input 4 ms (176.4 samples) behind, read by linear interpolation, between
// the two 10 Hz high-passes, times 2 Level.
TEST (Wobblesk, WithoutASweepTheOutputIsTheInputDelayedFilteredAndScaled)
{
    const double fs = 44100.0;
    const struct
    {
        const char* name;
        std::initializer_list<std::pair<int, float>> edits;
        double gain;
    } rows[] {
        { "DepthAmount 0", { { P::depthAmount, 0.0f } }, 1.0 },
        { "DepthAmount 0, Level 0.8", { { P::depthAmount, 0.0f }, { P::level, 0.8f } }, 1.6 },
        { "DepthSensitivity 0, DepthInvertOn", { { P::depthSensitivity, 0.0f }, { P::depthInvertOn, 1.0f } }, 1.0 },
    };
    // A step (its decay shows each high-pass's corner) under two tones, smooth
    // enough that the line's single-precision read position (its fraction
    // within 5e-4 of a sample at these indices) stays below the tolerance.
    std::vector<float> x (6000);
    for (size_t i = 0; i < x.size(); ++i)
        x[i] = (float) (0.3 + 0.3 * std::sin (2.0 * pi * 30.0 * (double) i / fs) + 0.2 * std::sin (2.0 * pi * 500.0 * (double) i / fs));
    std::vector<double> in (x.begin(), x.end());
    const auto filtered = highPassed (in, fs);
    std::vector<double> delayed (in.size(), 0.0);
    for (size_t i = 176; i < in.size(); ++i)
        delayed[i] = 0.6 * filtered[i - 176] + (i > 176 ? 0.4 * filtered[i - 177] : 0.0);
    const auto expected = highPassed (delayed, fs);
    for (const auto& row : rows)
    {
        auto m = makeModule (row.edits);
        auto y = x, unused = x;
        run (*m, y, unused, 64);
        for (size_t i = 0; i < y.size(); ++i)
            ASSERT_NEAR ((double) y[i], expected[i] * row.gain, 2e-5) << row.name << " at " << i;
    }
}

// ---- the envelopes --------------------------------------------------------------------

// At the defaults a picked note drops rate and depth to 0 within the onset's
// fall after the last onset sample, then both rise back with a 400 ms time
// constant.
TEST (Wobblesk, APickedNoteResetsRateAndDepthThatRiseBackOver400Ms)
{
    const double fs = 44100.0;
    const int silence = 2000;
    const auto x = pickedNote (fs, silence, 40000);
    std::vector<double> in (x.begin(), x.end());
    const int last = lastOnset (highPassed (in, fs), fs, 0.5);
    ASSERT_GE (last, silence);

    auto m = makeModule ({});
    const auto t = traceOf (*m, x);
    const auto& rate = t.rate[0];
    const auto& depth = t.depth[0];
    EXPECT_GT (rate[(size_t) silence - 1], 0.05) << "rising before the note";
    const auto zero = firstAtZero (rate, (size_t) silence);
    EXPECT_GT ((int) zero, last);
    EXPECT_LE ((int) zero, last + 80);
    EXPECT_LT (depth[zero], 1e-12);
    // 63 % at one time constant.
    const auto risen = (size_t) (std::find_if (rate.begin() + (long) zero, rate.end(),
                                               [] (double g) { return g >= 1.0 - std::exp (-1.0); })
                                 - rate.begin());
    ASSERT_LT (risen, rate.size());
    EXPECT_NEAR ((double) (risen - zero) / fs * 1000.0, 400.0, 20.0);
    // The depth factor follows the 81^g curve of the same rise.
    EXPECT_NEAR (depth[risen], P::taper81 (rate[risen]), 1e-9);
}

// RateRise 0: full rate right after the onset's fall; RateSensitivity 0:
// full rate throughout, or none with RateInvertOn.
TEST (Wobblesk, TheRateEnvelopesEdgeSettings)
{
    const double fs = 44100.0;
    const auto x = pickedNote (fs, 2000, 6000);
    {
        auto m = makeModule ({ { P::rateRise, 0.0f } });
        const auto rate = traceOf (*m, x).rate[0];
        const auto zero = firstAtZero (rate, 2000);
        ASSERT_LT (zero + 1, rate.size());
        EXPECT_EQ (rate[zero + 1], 1.0);
    }
    {
        auto m = makeModule ({ { P::rateSensitivity, 0.0f } });
        const auto rate = traceOf (*m, x).rate[0];
        EXPECT_TRUE (std::all_of (rate.begin(), rate.end(), [] (double g) { return g == 1.0; }));
    }
    {
        auto m = makeModule ({ { P::rateSensitivity, 0.0f }, { P::rateInvertOn, 1.0f }, { P::rateFreq, 1.0f } });
        // Once the LFO's glide from the settled rate has ended, it stands still.
        traceOf (*m, std::vector<float> ((size_t) 2048, 0.0f));
        const auto t = traceOf (*m, x);
        EXPECT_TRUE (std::all_of (t.rate[0].begin(), t.rate[0].end(), [] (double g) { return g == 0.0; }));
        const double held = t.lfo[0].front();
        EXPECT_TRUE (std::all_of (t.lfo[0].begin(), t.lfo[0].end(), [held] (double l) { return l == held; }));
    }
}

// ---- stereo --------------------------------------------------------------------------------

// Without StereoOn the louder sample of each pair drives one envelope set:
// the left of (x, 0.3 x) is the mono module's output for x, and the right a
// 0.3 copy; with the louder on the right the sweep is the same.
TEST (Wobblesk, WithoutStereoOnTheLouderSampleDrivesBothChannelsAlike)
{
    const auto x = pickedNote (44100.0, 1000, 9000);
    auto mono = makeModule ({ { P::depthAmount, 1.0f } });
    auto reference = x, unused = x;
    run (*mono, reference, unused, 64);
    for (const bool louderLeft : { true, false })
    {
        auto m = makeModule ({ { P::depthAmount, 1.0f } }, 44100.0f, 2);
        auto l = x, r = x;
        for (auto& v : louderLeft ? r : l)
            v *= 0.3f;
        run (*m, l, r, 64);
        const auto& loud = louderLeft ? l : r;
        const auto& quiet = louderLeft ? r : l;
        for (size_t i = 0; i < x.size(); ++i)
        {
            ASSERT_FLOAT_EQ (loud[i], reference[i]) << louderLeft << " " << i;
            ASSERT_NEAR (quiet[i], 0.3f * reference[i], 1e-6f) << louderLeft << " " << i;
        }
    }
}

// With StereoOn a mono source from a reset: equal envelopes, opposite sweeps.
TEST (Wobblesk, WithStereoOnAMonoSourceSweepsInOppositePhase)
{
    auto m = makeModule ({ { P::stereoOn, 1.0f }, { P::rateFreq, 1.0f } }, 44100.0f, 2);
    const auto x = pickedNote (44100.0, 500, 8000);
    const auto t = traceOf (*m, x, &x);
    for (size_t i = 0; i < x.size(); ++i)
    {
        ASSERT_EQ (t.rate[0][i], t.rate[1][i]) << i;
        ASSERT_EQ (t.depth[0][i], t.depth[1][i]) << i;
        ASSERT_NEAR (t.lfo[1][i], 1.0 - t.lfo[0][i], 1e-6) << i;
    }
    // The sweep moves: opposite phase is not two channels standing still.
    EXPECT_GT (*std::max_element (t.lfo[0].begin(), t.lfo[0].end()) - *std::min_element (t.lfo[0].begin(), t.lfo[0].end()),
               0.5);
}

// A note on the left only: separate envelopes leave the silent right at full
// rate; LinkOn gives both the left's.
TEST (Wobblesk, LinkOnMakesBothChannelsFollowTheLouderOne)
{
    const auto x = pickedNote (44100.0, 500, 3000);
    const std::vector<float> silence (x.size(), 0.0f);
    for (const float link : { 0.0f, 1.0f })
    {
        auto m = makeModule ({ { P::stereoOn, 1.0f }, { P::linkOn, link } }, 44100.0f, 2);
        bool leftFell = false, rightFell = false;
        for (size_t i = 0; i < x.size(); ++i)
        {
            float l = x[i], r = silence[i];
            m->processBlock (&l, &r, 1);
            // From the note on: a reset starts both channels as if picked.
            leftFell = leftFell || (i >= 500 && m->getRateFactor (0) < 1e-12);
            rightFell = rightFell || (i >= 500 && m->getRateFactor (1) < 1e-12);
            if (link > 0.5f)
            {
                ASSERT_EQ (m->getDepthFactor (0), m->getDepthFactor (1)) << i;
            }
        }
        EXPECT_TRUE (leftFell);
        EXPECT_EQ (rightFell, link > 0.5f);
    }
}

// Announced once each way; the mono input then gives two outputs.
TEST (Wobblesk, AMonoInputWithStereoOnReportsTwoOutputsOnce)
{
    modulation_test::expectAMonoInputMadeStereoIsAnnouncedOnceEachWay<Model>();
    auto m = makeModule ({ { P::stereoOn, 1.0f } });
    EXPECT_EQ (m->getOutputsUsed(), 2);
}

// ---- the frame's rules ---------------------------------------------------------------------

// The lines hold what the reads reach (4 ms, the 20 ms sweep, the margin),
// not the default two seconds.
TEST (Wobblesk, TheLinesAreSizedForTheirReads)
{
    for (const float fs : { 44100.0f, 192000.0f })
    {
        auto m = makeModule ({}, fs);
        EXPECT_LE (m->getLineLength(), (int) std::ceil (fs * 0.034f) + 1) << fs;
        EXPECT_GE (m->getLineLength(), (int) (fs * 0.024f) + 2) << fs;
    }
}

TEST (Wobblesk, SilenceInGivesExactZeros)
{
    for (int inputs : { 1, 2 })
    {
        Model m;
        m.setParameter (P::stereoOn, 1.0f);
        m.setParameter (P::depthAmount, 1.0f);
        EXPECT_TRUE (silentThroughAFadeOut (m, inputs, 20000)) << inputs;
    }
}

TEST (Wobblesk, OutputIsBitIdenticalAcrossBlockSizes)
{
    for (const float stereo : { 0.0f, 1.0f })
        expectSameOutputAtBlockSizes ([stereo] {
            auto m = std::make_unique<Model>();
            m->setParameter (P::depthAmount, 0.8f);
            m->setParameter (P::stereoOn, stereo);
            m->setParameter (P::syncOn, 1.0f);
            return m;
        });
}

TEST (Wobblesk, BlocksPassUntouchedUntilTheFirstSettling)
{
    Model m;
    EXPECT_TRUE (passesUntilSettled (m));
    EXPECT_TRUE (changesNoiseOnceSettled (m));
}

TEST (Wobblesk, ProcessBlockAllocatesNothing)
{
    QORBIT_REQUIRE_ALLOCATION_COUNTER();
    expectNoAllocationsWhileEdited<Model> ([] (Model& m, int k) {
        set (m, P::onBypass, k % 3 == 1 ? 0.0f : 1.0f);
        set (m, P::stereoOn, (float) (k % 2));
        set (m, P::linkOn, (float) (k / 2 % 2));
        set (m, P::depthAmount, (float) k / 12.0f);
        set (m, P::rateRise, (float) k / 12.0f);
    });
}

TEST (Wobblesk, FiniteAndCleanOverParametersRatesAndBlockSizes)
{
    const juce::ScopedNoDenormals noDenormals;
    expectFiniteAndCleanOverParametersRatesAndBlockSizes<Model> (false);
}

TEST (Wobblesk, ParametersAreClampedAndNonFiniteValuesRefused)
{
    Model m;
    expectParametersStayInRange (m);
    // A negative rise is held to 0: a coefficient of 0, never one above 1.
    m.setParameter (P::rateRise, -0.5f);
    EXPECT_EQ (m.getParameter (P::rateRise), 0.0f);
}

// ---- "MODULESTATE" ------------------------------------------------------------------------

TEST (Wobblesk, DefaultStateIsWrittenInTheModulesOrder)
{
    Model m;
    EXPECT_EQ (stateTexts (*m.getModuleStateElement()),
               (std::vector<juce::String> { "OnBypass=true:boolean", "StereoOn=false:boolean", "LinkOn=false:boolean",
                                            "SyncOn=false:boolean", "RateInvertOn=false:boolean",
                                            "DepthInvertOn=false:boolean", "RateSensitivity=0.50000:number",
                                            "RateRise=0.50000:number", "RateFreq=0.50000:number",
                                            "RateFreqSync=3:number", "DepthSensitivity=0.50000:number",
                                            "DepthRise=0.50000:number", "DepthAmount=0.50000:number",
                                            "Level=0.50000:number" }));
}

TEST (Wobblesk, StateRoundTripsAndReadsAsOneTable)
{
    expectStateRoundTrip<Model> (
        { 0.0f, 1.0f, 0.123f, 0.9f, 1.0f, 0.3f, 5.0f / 18.0f, 0.01f, 0.7f, 1.0f, 0.2f, 0.6f, 1.0f, 1.0f });
    const float keep = keepsDefault;
    expectStateValues<Model> ({
        { R"(<Value property="RateRise" type="number">-0.5</Value>)", P::rateRise, 0.0f },
        { R"(<Value property="DepthRise" type="number">nan</Value>)", P::depthRise, keep },
        { R"(<Value property="DepthAmount" type="number">7</Value>)", P::depthAmount, 1.0f },
        { R"(<Value property="RateFreqSync" type="number">9</Value>)", P::rateFreqSync, 0.5f },
        { R"(<Value property="RateFreqSync" type="number">1e39</Value>)", P::rateFreqSync, 1.0f },
        { R"(<Value property="LinkOn" type="boolean">true</Value>)", P::linkOn, 1.0f },
        { R"(<Value property="Wobble" type="number">0.9</Value><Value property="Level" type="number">0.25</Value>)",
          P::level, 0.25f },
    });
    expectPlayableAfterFilterState<Model> (
        R"(<FILTER><MODULEDESC name="Wobblesk Vibrato"/><MODULEINOUT numInputsUsed="7" numOutputsUsed="-4"/>
           <MODULESTATE><Value property="RateRise">-0.5</Value><Value property="DepthAmount">1e30</Value>
           <Value property="RateFreq">nan</Value><Value/></MODULESTATE></FILTER>)");
}
} // namespace wobblesk_test
