// The Whirlane Rotary against its design: the laws, the all-pass ranges
// (computed here from the resistor and capacitors), the crossover against
// its analogue sections, the rotation's parts one at a time, the channels,
// the state and the frame's rules.
#include "../../FxTestSupport.h"

#include "modules/fx/modulation/whirlane/ModuleFxWhirlaneRotaryModel.h"
#include "plugin/floor/ModuleFactory.h"
#include "support/AllocationCounter.h"
#include "support/HeapBytes.h"
#include "support/Sanitized.h"
#include "support/dsp/SignalChecks.h"
#include "support/modules/ModuleTestSupport.h"
#include "support/ui/WidgetHarness.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <limits>
#include <vector>

namespace whirlane_test
{
using namespace fx_test;
namespace P = WhirlaneParameters;
using Model = ModuleFxWhirlaneRotaryModel;

// A model with these parameters, prepared at fs.
std::unique_ptr<Model> made (std::initializer_list<std::pair<int, float>> values, float fs = 48000.0f, int inputs = 2,
                             int block = 256)
{
    auto m = std::make_unique<Model>();
    for (const auto& [index, value] : values)
        m->setParameter (index, value);
    prepare (*m, fs, block, inputs);
    return m;
}

// The output of a model made with these parameters for the given channels.
struct Output
{
    std::vector<float> l, r;
};
Output played (std::initializer_list<std::pair<int, float>> values, std::vector<float> l, std::vector<float> r,
               int inputs = 2, float fs = 48000.0f)
{
    auto m = made (values, fs, inputs);
    run (*m, l, r, 256);
    return { l, r };
}

// The first-order all-pass coefficient of r against c at fs, from its definition.
double allpassCoefficient (double r, double c, double fs)
{
    const double t = std::tan (1.0 / (2.0 * r * c * fs));
    return (1.0 - t) / (1.0 + t);
}

double largestDifference (const std::vector<float>& a, const std::vector<float>& b, size_t from = 0)
{
    double d = 0.0;
    for (size_t i = from; i < a.size(); ++i)
        d = std::max (d, std::abs ((double) a[i] - (double) b[i]));
    return d;
}

TEST (Whirlane, FactoryMakesTheKindWithItsIdentityAndRows)
{
    expectModelIdentity ({ 1602, "Whirlane Rotary", "Swirling and rotating modulation effect.", "Other Modulation" }, 14);
    auto m = createNewModuleModel (1602);
    ASSERT_NE (dynamic_cast<Model*> (m.get()), nullptr) << "no stand-in";
    expectParameterRows (*m, { { "OnBypass", 1.0f },
                               { "ReverseOn", 0.0f },
                               { "Rate", 0.5f },
                               { "RateSync", 1.0f / 6.0f },
                               { "Depth", 0.5f },
                               { "Distance", 0.5f },
                               { "Intensity", 0.5f },
                               { "CrossoverShiftOn", 0.0f },
                               { "CrossoverFreq", 0.5f },
                               { "Mix", 0.5f },
                               { "DryLevel", 0.5f },
                               { "Width", 0.5f },
                               { "StereoOn", 0.0f },
                               { "SyncOn", 0.0f } });
    EXPECT_STREQ (m->getName(), "Whirlane Rotary");
    EXPECT_EQ (m->getDescription().version, juce::String ("1.0.0"));
}

// ---- the laws ---------------------------------------------------------------------------

TEST (Whirlane, LawsAsOneTable)
{
    const struct
    {
        const char* law;
        double got, expected, tolerance;
    } rows[] {
        { "crossover 0", P::crossoverHz (0.0), 10.0, 1e-9 },
        { "crossover 0.5", P::crossoverHz (0.5), 500.002, 5e-4 },
        { "crossover 1", P::crossoverHz (1.0), 1000.001, 5e-4 },
        { "R at Depth 0", P::sweptResistance (0.0), 13000.0, 1e-9 },
        { "R at Depth 0.5", P::sweptResistance (0.5), 7500.0, 1e-9 },
        { "R at Depth 1", P::sweptResistance (1.0), 2000.0, 1e-9 },
        { "compensation at Mix 0", P::mixCompensation (0.0), 1.0, 0.0 },
        { "compensation at Mix 0.25", P::mixCompensation (0.25), 1.5, 0.0 },
        { "compensation at Mix 0.5", P::mixCompensation (0.5), 2.0, 0.0 },
        { "compensation at Mix 1", P::mixCompensation (1.0), 1.0, 0.0 },
    };
    for (const auto& row : rows)
        EXPECT_NEAR (row.got, row.expected, row.tolerance) << row.law;

    // The rotation rate as the oscillators take it, free and synced at 120 BPM.
    const struct
    {
        float rate, sync;
        bool synced;
        double hz;
    } rates[] { { 0.0f, 0.0f, false, 0.01 }, { 0.5f, 0.0f, false, 5.0 }, { 1.0f, 0.0f, false, 20.0 },
                { 0.5f, 1.0f / 6.0f, true, 0.5 }, { 0.5f, 8.0f / 18.0f, true, 2.0 } };
    for (const auto& r : rates)
    {
        auto m = made ({ { P::rate, r.rate }, { P::rateSync, r.sync }, { P::syncOn, r.synced ? 1.0f : 0.0f } });
        m->setBpm (120.0f);
        block (*m);
        EXPECT_NEAR (m->getCosOsc().getFreq(), r.hz, 1e-5 * r.hz) << r.rate << " " << r.sync;
    }
}

// ---- the all-pass stages -----------------------------------------------------------------

TEST (Whirlane, AllpassRangesAt44kAgainstTheirDefinition)
{
    const double capacitors[] { 15e-9, 220e-9, 4.7e-9, 4.7e-9 };
    const struct
    {
        float depth;
        double r;
        double minimum[4];
    } rows[] {
        { 0.0f, 13000.0, { 0.8900, 0.9921, 0.6839, 0.6839 } },
        { 0.5f, 7500.0, { 0.8163, 0.9864, 0.5001, 0.5001 } },
        { 1.0f, 2000.0, { 0.4316, 0.9497, -0.4475, -0.4475 } },
    };
    const double maximum[] { 0.9389, 0.9957, 0.8168, 0.8168 };
    for (const auto& row : rows)
    {
        auto m = made ({ { P::depth, row.depth } }, 44100.0f);
        for (int j = 0; j < 4; ++j)
        {
            SCOPED_TRACE (::testing::Message() << "Depth " << row.depth << ", stage " << j);
            EXPECT_NEAR (m->stageMinimum (j), row.minimum[j], 5e-5);
            EXPECT_NEAR (m->stageMinimum (j), allpassCoefficient (row.r, capacitors[j], 44100.0), 1e-6);
            EXPECT_NEAR (m->stageMinimum (j) + m->stageSpan (j), maximum[j], 5e-5);
            EXPECT_NEAR (m->stageMinimum (j) + m->stageSpan (j), allpassCoefficient (24000.0, capacitors[j], 44100.0), 1e-6);
        }
    }
    // Depth moves the swept end only: the fixed end stays.
    auto a = made ({ { P::depth, 0.0f } }, 44100.0f), b = made ({ { P::depth, 1.0f } }, 44100.0f);
    for (int j = 0; j < 4; ++j)
        EXPECT_FLOAT_EQ (a->stageMinimum (j) + a->stageSpan (j), b->stageMinimum (j) + b->stageSpan (j)) << j;
}

// At low rates the design's smallest resistor would put the corner past
// Nyquist: every coefficient stays inside the unit circle and the output
// bounded.
TEST (Whirlane, AtLowRatesDepthOneStaysStable)
{
    for (float fs : { 32000.0f, 22050.0f, 11025.0f, 8000.0f })
    {
        SCOPED_TRACE (fs);
        auto m = made ({ { P::depth, 1.0f }, { P::mix, 1.0f }, { P::rate, 1.0f } }, fs);
        for (int j = 0; j < 4; ++j)
        {
            const float low = m->stageMinimum (j), high = low + m->stageSpan (j);
            EXPECT_GT (low, -1.0f) << j;
            EXPECT_LT (high, 1.0f) << j;
            EXPECT_LE (low, high) << j;
        }
        auto l = noise (8000, 7), r = noise (8000, 8);
        run (*m, l, r, 256);
        EXPECT_EQ (firstUncleanSample (l), -1);
        EXPECT_LT (peak (l), 4.0f);
        EXPECT_LT (peak (r), 4.0f);
    }
    // The hold only acts where it must: at 44.1 kHz the stage is the design's.
    EXPECT_DOUBLE_EQ (WhirlaneCore::stageCoefficient (2000.0, 4.7e-9, 44100.0), allpassCoefficient (2000.0, 4.7e-9, 44100.0));
    EXPECT_NEAR (WhirlaneCore::stageCoefficient (2000.0, 4.7e-9, 32000.0),
                 (1.0 - std::tan (0.45 * M_PI)) / (1.0 + std::tan (0.45 * M_PI)), 1e-12);
}

// ---- the rotation ---------------------------------------------------------------------------

TEST (Whirlane, TheRotationOscillatorsStayInQuadrature)
{
    WavetableCosRotaryOsc c;
    WavetableSineRotaryOsc s;
    for (auto* osc : { static_cast<OscBaseClass*> (&c), static_cast<OscBaseClass*> (&s) })
    {
        osc->setSampleRate (48000.0f);
        osc->setFrequency (7.0f);
        osc->calc();
        osc->forceCalcParams();
    }
    EXPECT_FLOAT_EQ (c.getOscSignal(), 1.0f);
    EXPECT_FLOAT_EQ (s.getOscSignal(), 0.5f);
    for (int i = 0; i < 20000; ++i)
    {
        const double x = 2.0 * (double) c.getOscSignal() - 1.0, y = 2.0 * (double) s.getOscSignal() - 1.0;
        ASSERT_NEAR (x * x + y * y, 1.0, 1e-4) << i;
    }
}

TEST (Whirlane, ThePanLawAsOneTable)
{
    const struct
    {
        double s, w, pan;
    } rows[] {
        { 0.0, 1.0, 0.0 }, { 0.5, 1.0, 0.5 }, { 1.0, 1.0, 1.0 }, { 1.0 / 12.0, 1.0, 0.1 }, { 0.125, 1.0, 0.2 },
        { 0.9, 0.5, 0.5 * (0.2 * 0.7 + 0.8 * 0.9) + 0.25 }, { 0.3, 0.0, 0.5 }, { 0.77, 0.0, 0.5 },
    };
    for (const auto& row : rows)
        EXPECT_NEAR (P::panAt (row.s, row.w), row.pan, 1e-12) << row.s << " " << row.w;
    // Reversed, the taper mirrors about the middle: the gains swap sides.
    for (double s = 0.0; s <= 1.0; s += 0.01)
        EXPECT_NEAR (P::panAt (1.0 - s, 1.0), 1.0 - P::panAt (s, 1.0), 1e-12) << s;
}

// ---- the crossover -----------------------------------------------------------------------------

// The two sections' responses, from their impulse responses on the module's
// own filters, against the analogue low- and high-pass (Q 1) through the
// bilinear relation with the prewarp at the corner.
TEST (Whirlane, CrossoverAgainstItsAnalogueSections)
{
    for (float p : { 0.0f, 0.5f, 1.0f })
        for (float fs : { 44100.0f, 48000.0f })
        {
            SCOPED_TRACE (::testing::Message() << p << " at " << fs);
            auto m = made ({ { P::crossoverFreq, p } }, fs);
            const double f0 = (double) (float) P::crossoverHz (p);
            const double w0 = 2.0 * M_PI * f0;
            const double k = w0 / std::tan (w0 / (2.0 * (double) fs));
            for (bool high : { false, true })
            {
                auto& section = m->crossoverForTest (high);
                section.resetBuffer();
                // Long enough for the 10 Hz sections to ring down below 1e-12.
                std::vector<double> h (1 << 17);
                for (size_t i = 0; i < h.size(); ++i)
                {
                    double x = i == 0 ? 1.0 : 0.0;
                    section.process (x);
                    h[i] = x;
                }
                for (double f : { 0.3 * f0, f0, 3.0 * f0, 0.2 * (double) fs })
                {
                    std::complex<double> measured {};
                    for (size_t start = 0; start < h.size(); start += 1024)
                    {
                        // The phasor taken exactly every 1024 samples, stepped between.
                        auto z = std::polar (1.0, -2.0 * M_PI * f * (double) start / (double) fs);
                        const auto step = std::polar (1.0, -2.0 * M_PI * f / (double) fs);
                        for (size_t i = start; i < start + 1024; ++i, z *= step)
                            measured += h[i] * z;
                    }
                    const std::complex<double> s (0.0, k * std::tan (M_PI * f / (double) fs));
                    const auto denominator = s * s + s * w0 + w0 * w0;
                    const auto expected = (high ? s * s : std::complex<double> (w0 * w0)) / denominator;
                    // Relative to the response, or to -60 dB deep in the stop band.
                    EXPECT_LT (std::abs (measured - expected), 1e-9 * std::max (std::abs (expected), 1e-3)) << high << " " << f;
                }
            }
        }
}

// ---- the behaviours ----------------------------------------------------------------------------

// Width 0 puts the pan in the middle: panned and unpanned channels agree.
TEST (Whirlane, WidthZeroGivesNoPanMovement)
{
    const auto x = noise (9600, 3);
    const auto panned = played ({ { P::width, 0.0f }, { P::stereoOn, 1.0f } }, x, x);
    const auto still = played ({ { P::width, 0.0f } }, x, x);
    EXPECT_LT (largestDifference (panned.l, still.l), 2e-6);
    EXPECT_LT (largestDifference (panned.r, still.r), 2e-6);
    const auto wide = played ({ { P::width, 1.0f }, { P::stereoOn, 1.0f } }, x, x);
    EXPECT_GT (largestDifference (wide.l, still.l), 0.05) << "the fixture can see a pan";
}

// A 6 kHz tone (the high band) over two turns at 2 Hz with Distance 0 keeps
// its level; with Distance 1 it swells down to near silence each turn.
TEST (Whirlane, DistanceZeroGivesNoAmplitudeMovement)
{
    const double fs = 48000.0;
    const auto swing = [&] (float d) {
        const auto x = sine (48000, 6000.0, fs, 0.5);
        const auto y = played ({ { P::distance, d }, { P::mix, 1.0f }, { P::intensity, 0.0f }, { P::rate, 0.2f } }, x, x);
        double low = 1e9, high = 0.0;
        for (size_t from = 4800; from + 480 <= y.l.size(); from += 240)
        {
            const double a = amplitudeAt (y.l, 6000.0, fs, from, 480);
            low = std::min (low, a);
            high = std::max (high, a);
        }
        return high / low;
    };
    EXPECT_LT (swing (0.0f), 1.01);
    EXPECT_GT (swing (1.0f), 10.0);
}

// Intensity 0: the read point is the write point; Intensity 1 reaches 1 ms.
TEST (Whirlane, IntensitySetsTheDopplerReach)
{
    for (float intensity : { 0.0f, 0.5f, 1.0f })
    {
        auto m = made ({ { P::intensity, intensity } });
        for (const auto* line : { &m->getLowDoppler(), &m->getHighDoppler() })
        {
            EXPECT_FLOAT_EQ (line->readDelayMs (1.0f), intensity);
            EXPECT_EQ (line->readDelayMs (0.0f), 0.0f);
        }
    }
    // Edited later: the sweep ramps there at the next block start.
    auto m = made ({});
    set (*m, P::intensity, 0.0f);
    auto l = constant (16384, 0.0f), r = l;
    run (*m, l, r, 256);
    EXPECT_EQ (m->getLowDoppler().readDelayMs (1.0f), 0.0f);
}

// Mix 0 is the dry input times 2 DryLevel.
TEST (Whirlane, MixZeroReturnsTheDrySignalAtTheLevel)
{
    const auto x = noise (4096, 5), xr = noise (4096, 6);
    const auto y = played ({ { P::mix, 0.0f }, { P::dryLevel, 0.3f } }, x, xr);
    for (size_t i = 0; i < x.size(); ++i)
    {
        ASSERT_NEAR (y.l[i], 0.6f * x[i], 1e-6f) << i;
        ASSERT_NEAR (y.r[i], 0.6f * xr[i], 1e-6f) << i;
    }
}

// Mix 0.5 adds both at full level: the sum of Mix 0 and Mix 1.
TEST (Whirlane, MixHalfAddsDryAndWetAtFullLevel)
{
    const auto x = noise (4096, 5);
    const auto dry = played ({ { P::mix, 0.0f } }, x, x), wet = played ({ { P::mix, 1.0f } }, x, x);
    const auto both = played ({ { P::mix, 0.5f } }, x, x);
    for (size_t i = 0; i < x.size(); ++i)
        ASSERT_NEAR (both.l[i], dry.l[i] + wet.l[i], 1e-5f) << i;
}

// With the shift and Distance 0 only the high band is heard: a tone well
// below the crossover (1 kHz) is gone, one well above it passes.
TEST (Whirlane, CrossoverShiftWithDistanceZeroLeavesTheHighBand)
{
    const double fs = 48000.0;
    const auto level = [&] (double hz, float shift) {
        const auto x = sine (24000, hz, fs, 0.5);
        // Standing still, without the Doppler: the band's level is its filter's.
        const auto y = played ({ { P::crossoverShiftOn, shift }, { P::distance, 0.0f }, { P::mix, 1.0f }, { P::crossoverFreq, 1.0f },
                                 { P::rate, 0.0f }, { P::intensity, 0.0f } },
                               x, x);
        return amplitudeAt (y.l, hz, fs, 12000, 12000) / 0.5;
    };
    EXPECT_LT (level (40.0, 1.0f), 0.01);
    EXPECT_NEAR (level (12000.0, 1.0f), 1.0, 0.02);
    // Without the shift the low band is back, through the two 10 Hz high-passes.
    const double highpass = 40.0 / std::hypot (40.0, 10.0);
    EXPECT_NEAR (level (40.0, 0.0f), highpass * highpass, 0.01) << "without the shift both bands";
}

// Reversed, the pan runs the other way (the channels of identical inputs
// swap), and nothing else changes: unpanned, the output is the same.
TEST (Whirlane, ReverseMirrorsOnlyThePan)
{
    const auto x = noise (9600, 9);
    const auto ahead = played ({ { P::stereoOn, 1.0f }, { P::width, 1.0f } }, x, x);
    const auto back = played ({ { P::stereoOn, 1.0f }, { P::width, 1.0f }, { P::reverseOn, 1.0f } }, x, x);
    EXPECT_LT (largestDifference (back.l, ahead.r), 2e-6);
    EXPECT_LT (largestDifference (back.r, ahead.l), 2e-6);
    EXPECT_GT (largestDifference (ahead.l, ahead.r), 0.05);

    const auto xr = noise (9600, 10);
    const auto plain = played ({}, x, xr), reversed = played ({ { P::reverseOn, 1.0f } }, x, xr);
    EXPECT_EQ (plain.l, reversed.l);
    EXPECT_EQ (plain.r, reversed.r);
}

// ---- the channels ----------------------------------------------------------------------------

TEST (Whirlane, TwoInputsWithoutStereoKeepEachChannelInPlace)
{
    // Nothing of the left reaches the right.
    const auto x = noise (4800, 11);
    const auto y = played ({ { P::width, 1.0f } }, x, constant (4800, 0.0f));
    EXPECT_EQ (peak (y.r), 0.0f);
    // Unpanned (gains 1): the left is the mono path with the pan in the middle.
    const auto mono = played ({ { P::width, 0.0f } }, x, constant (4800, 0.0f), 1);
    EXPECT_LT (largestDifference (y.l, played ({ { P::width, 0.7f } }, x, x).l), 1e-9) << "Width unused";
    EXPECT_LT (largestDifference (y.l, mono.l), 2e-6);
}

// A mono input is panned; with StereoOn it becomes two outputs whose left is
// the mono path itself.
TEST (Whirlane, AMonoInputIsPannedAndStereoFromItStartsFromTheLeft)
{
    const auto x = noise (9600, 12);
    const auto mono = played ({ { P::width, 1.0f } }, x, constant (9600, 0.0f), 1);
    const auto centred = played ({ { P::width, 0.0f } }, x, constant (9600, 0.0f), 1);
    EXPECT_GT (largestDifference (mono.l, centred.l), 0.05) << "panned";
    auto m = made ({ { P::width, 1.0f }, { P::stereoOn, 1.0f } }, 48000.0f, 1);
    EXPECT_EQ (m->getOutputsUsed(), 2);
    auto l = x, r = constant (9600, 0.0f);
    run (*m, l, r, 256);
    EXPECT_EQ (l, mono.l);
    EXPECT_GT (largestDifference (l, r), 0.05) << "the right turns opposite";
}

TEST (Whirlane, AMonoInputMadeStereoIsAnnouncedOnce)
{
    Model m;
    widgettest::MessageLog log { m };
    prepare (m, 48000.0f, 64, 1);
    EXPECT_TRUE (log.take().isEmpty());
    EXPECT_EQ (m.getOutputsUsed(), 1);
    m.setParameter (P::stereoOn, 1.0f);
    EXPECT_EQ (m.getOutputsUsed(), 2);
    EXPECT_EQ (log.take(), juce::StringArray ("ModuleViewController arrangeModelInputsOutputs"));
    m.setParameter (P::stereoOn, 1.0f);
    m.forceCalcParams();
    EXPECT_TRUE (log.take().isEmpty());
}

// ---- the frame's rules ------------------------------------------------------------------------

TEST (Whirlane, SameOutputAtEveryBlockSize)
{
    expectSameOutputAtBlockSizes ([] {
        auto m = std::make_unique<Model>();
        m->setParameter (P::stereoOn, 1.0f);
        m->setParameter (P::depth, 0.8f);
        return m;
    });
}

TEST (Whirlane, BlocksPassUntouchedUntilTheFirstSettling)
{
    Model m;
    EXPECT_TRUE (passesUntilSettled (m));
    EXPECT_TRUE (changesNoiseOnceSettled (m));
}

TEST (Whirlane, ProcessBlockAllocatesNothing)
{
    QORBIT_REQUIRE_ALLOCATION_COUNTER();
    expectNoAllocationsWhileEdited<Model> ([] (Model& m, int k) {
        set (m, P::onBypass, k % 3 == 1 ? 0.0f : 1.0f);
        set (m, P::rate, (float) k / 12.0f);
        set (m, P::depth, (float) (k % 4) / 3.0f);
        set (m, P::crossoverFreq, (float) (k % 5) / 4.0f);
        set (m, P::intensity, (float) (k % 2));
        set (m, P::mix, (float) (k % 3) / 2.0f);
    });
}

TEST (Whirlane, FiniteAndCleanOverParametersRatesAndBlockSizes)
{
    const juce::ScopedNoDenormals noDenormals;
    expectFiniteAndCleanOverParametersRatesAndBlockSizes<Model> (false);
}

TEST (Whirlane, ParametersStayInRange)
{
    Model m;
    expectParametersStayInRange (m);
}

// The delay lines hold what the sweep reads (and the lines' margin), not
// seconds: about 0.7 MB at 192 kHz.
TEST (Whirlane, MemoryPerInstanceIsSmall)
{
    if (CaseSpread::sanitized)
        GTEST_SKIP() << "the C library's count is not the sanitizer's";
    const long long before = liveHeapBytes();
    auto m = made ({}, 192000.0f, 2, 512);
    const long long used = liveHeapBytes() - before;
    EXPECT_LT (used, 800'000LL);
    std::printf ("Whirlane: %lld bytes at 192 kHz\n", used);
}

// ---- "MODULESTATE" ---------------------------------------------------------------------------

TEST (Whirlane, DefaultStateIsWrittenInTheModulesOrder)
{
    Model m;
    EXPECT_EQ (stateTexts (*m.getModuleStateElement()),
               (std::vector<juce::String> { "OnBypass=true:boolean", "StereoOn=false:boolean", "SyncOn=false:boolean",
                                            "ReverseOn=false:boolean", "CrossoverShiftOn=false:boolean",
                                            "Rate=0.50000:number", "RateSync=3:number", "Depth=0.50000:number",
                                            "Distance=0.50000:number", "Intensity=0.50000:number",
                                            "CrossoverFreq=0.50000:number", "Mix=0.50000:number",
                                            "DryLevel=0.50000:number", "Width=0.50000:number" }));
}

TEST (Whirlane, StateRoundTripAndHostileValues)
{
    expectStateRoundTrip<Model> ({ 0.0f, 1.0f, 0.25f, 7.0f / 18.0f, 0.125f, 0.375f, 0.625f, 1.0f, 0.875f, 0.0625f, 0.5f,
                                   0.75f, 1.0f, 1.0f });
    const float keep = keepsDefault;
    expectStateValues<Model> ({
        { R"(<Value property="RateSync" type="number">9</Value>)", P::rateSync, 0.5f },
        { R"(<Value property="ReverseOn" type="boolean">true</Value>)", P::reverseOn, 1.0f },
        { R"(<Value property="CrossoverShiftOn" type="boolean">true</Value>)", P::crossoverShiftOn, 1.0f },
        { R"(<Value property="Depth" type="number">2</Value>)", P::depth, 1.0f },
        { R"(<Value property="Width" type="number">-1</Value>)", P::width, 0.0f },
        { R"(<Value property="Width" type="number">nan</Value>)", P::width, keep },
        { R"(<Value property="Intensity" type="number">inf</Value>)", P::intensity, keep },
        { R"(<Value property="RateSync" type="number">-3</Value>)", P::rateSync, 0.0f },
        { R"(<Value property="Spin" type="number">0.9</Value><Value property="Mix" type="number">0.2</Value>)", P::mix, 0.2f },
    });
    expectPlayableAfterFilterState<Model> (
        R"(<FILTER><MODULEDESC name="Whirlane Rotary"/><MODULEINOUT numInputsUsed="7" numOutputsUsed="-4"/>
           <MODULESTATE><Value property="Depth">2</Value><Value property="Width">-1</Value>
           <Value property="CrossoverFreq">nan</Value><Value property="Rate">1e39</Value></MODULESTATE></FILTER>)");
}
} // namespace whirlane_test
