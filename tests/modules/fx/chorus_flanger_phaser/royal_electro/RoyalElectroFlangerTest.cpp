// The Royal and Electro flangers against their designs: identity, levels,
// regeneration, the sweep, the block edges, their state and the frame's
// rules as they play in it.
#include "../ModulationChecks.h"

#include "dsp/delay/ModulatingDelayLine.h"
#include "modules/fx/chorus_flanger_phaser/ModulationLines.h"
#include "modules/fx/chorus_flanger_phaser/royal_electro/ModuleFxElectroFlangerModel.h"
#include "modules/fx/chorus_flanger_phaser/royal_electro/ModuleFxRoyalFlangerModel.h"
#include "plugin/floor/ModuleFactory.h"
#include "support/AllocationCounter.h"
#include "support/AudioTaperOracle.h"
#include "support/HeapBytes.h"
#include "support/Sanitized.h"
#include "support/dsp/FilterResponse.h"
#include "support/modules/FrameTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace royal_electro_flanger_test
{
using namespace modulation_test;
using P = FlangerParameters::Index;
using Royal = ModuleFxRoyalFlangerModel;
using Electro = ModuleFxElectroFlangerModel;
using Poly = std::vector<double>;
using Complex = std::complex<double>;
using filter_response::bilinearImage;

// Reads a line's current delay in milliseconds from the engine, so the shared sweep checks can
// follow the delay itself instead of estimating it from audio.
template <class Model>
float lineDelay (const Model& m, int line)
{
    return m.getEngine().lineDelayMs (line);
}

// Total energy over the half-open range [from, to), not a mean, so two results compare fairly only
// when their windows are equally long. The sum starts at 1e-300, which makes pure silence -3000 dB
// instead of minus infinity.
double energyDb (const std::vector<float>& x, size_t from, size_t to)
{
    double sum = 1e-300;
    for (size_t i = from; i < to; ++i)
        sum += (double) x[i] * (double) x[i];
    return 10.0 * std::log10 (sum);
}

// The gain of a module at hz for a sine of 0.5, its settings made by
// configure: the last second of three.
template <class Model, class Configure>
double measuredGain (double hz, double fs, Configure&& configure)
{
    // configure runs before prepare, so the settings are in place before the first block instead
    // of arriving as edits during playback.
    Model m;
    configure (m);
    prepare (m, (float) fs, 256, 1);
    auto x = sine (3 * (int) fs, hz, fs), y = constant (3 * (int) fs, 0.0f);
    run (m, x, y, 256);
    // The first two seconds are left out to let filters and loop settle. At 44.1 kHz the window is
    // samples 88200 to 132299; one whole second holds a whole number of cycles of any integer hz.
    // Dividing by the input's 0.5 turns amplitude into gain.
    return amplitudeAt (x, hz, fs, 2 * (size_t) fs, (size_t) fs) / 0.5;
}

// The one-poles as the frame's blocks make them: the exponential low-pass
// and the pre-warped trapezoidal high-pass.
Complex onePoleLowPass (double corner, double hz, double fs)
{
    // The pole for 800 Hz at 44.1 kHz is exp (-0.114), about 0.892. The factor 1 - p in the
    // numerator makes the gain exactly 1 at DC.
    const double p = std::exp (-2.0 * M_PI * corner / fs);
    return (1.0 - p) / (1.0 - p * std::polar (1.0, -2.0 * M_PI * hz / fs));
}

Complex trapezoidalHighPass (double corner, double hz, double fs)
{
    // On the unit circle s equals j tan (pi hz / fs), so at hz = corner it matches the tangent
    // below in size and the gain is 1/sqrt 2 there, whatever the sample rate. hz must stay below
    // fs / 2, where z + 1 vanishes.
    const Complex z = std::polar (1.0, 2.0 * M_PI * hz / fs), s = (z - 1.0) / (z + 1.0);
    return s / (s + std::tan (M_PI * corner / fs));
}

// Coefficients run in ascending powers of s, constant term first, and bilinearImage takes the
// denominator before the numerator. Here the constants give a DC gain of 1e-08 / 1.015e-08, about
// 0.985.
const Poly royalInDen { 1.015e-08, 1.0165e-10, 1.5e-15 }, royalInNum { 1e-08, 1.36e-10, 0.0 };
// The numerator is negative, about -1.083 at DC; the -0.667 at the end of the Royal's path turns
// the polarity back.
const Poly royalPreDen { 5170.0, 0.132775, 5.814088e-07 }, royalPreNum { -5600.0, -1.23704, 0.0 };
// The numerator has no constant term, so this stage blocks DC. Its leading term is negative, as is
// the de-emphasis, and the two signs cancel in the forward path.
const Poly electroDryDen { 1e-06, 3.42395e-09, 2.50152e-13, 2.2176e-18 }, electroDryNum { 0.0, -3.30165e-09, -5.61e-13, 0.0 };
// -100000 / 160000 gives -0.625 at DC.
const Poly electroDeDen { 160000.0, 26.88 }, electroDeNum { -100000.0, -6.8 };

// The Electro's feedback pre-emphasis at p (the trim set up).
Complex electroFeedbackAt (float p, double hz, double fs)
{
    // The taper's result enters through rb, which appears in the numerator alone: Feedback moves
    // the zeros while the poles stay put. Both constant terms are 1, so the DC gain is 1 at any
    // setting.
    const double w = (double) TaperOracle::reverseAudio (p);
    const double rb = 10000.0 * w;
    return bilinearImage ({ 1.0, 0.33 + 2.246244, 7.4052e-08 * 10000.0 }, { 1.0, 3.3e-05 * rb + 0.002244, 7.4052e-08 * rb },
                          hz, fs);
}

// Mix 0 at Level 0.5, each through its digital stages: the Royal's input
// filter, pre-emphasis A, 800 Hz low-pass, 10 Hz high-pass and -0.667; the
// Electro's loop around the dry pre- and de-emphasis closed one sample
// later through 1.4 x its feedback pre-emphasis, then the high-pass and 1.57.
Complex royalDryPath (double hz, double fs)
{
    // No loop term appears here: at Mix 0 the Royal's stages simply multiply, whatever Feedback
    // is. The float literal is widened to double, so the factor keeps float rounding.
    return bilinearImage (royalInDen, royalInNum, hz, fs) * bilinearImage (royalPreDen, royalPreNum, hz, fs)
           * onePoleLowPass (800.0, hz, fs) * trapezoidalHighPass (10.0, hz, fs) * (double) -0.667f;
}

Complex electroDryPath (float feedback, double hz, double fs)
{
    // What the signal meets once on its way round the loop. It is used twice below, as the path
    // itself and as part of the loop gain.
    const Complex forward = bilinearImage (electroDryDen, electroDryNum, hz, fs) * bilinearImage (electroDeDen, electroDeNum, hz, fs);
    // One sample of delay, z to the -1. Its phase helps decide at which frequency the loop
    // reinforces itself.
    const Complex later = std::polar (1.0, -2.0 * M_PI * hz / fs);
    // Closed-loop gain: forward / (1 - loop gain). The response peaks where the loop gain comes
    // close to 1 in phase. The high-pass and the 1.57 multiply the quotient and must stay out of
    // the denominator, since they lie outside the loop.
    return forward / (1.0 - 1.4 * electroFeedbackAt (feedback, hz, fs) * forward * later) * trapezoidalHighPass (10.0, hz, fs)
           * (double) 1.57f;
}

TEST (RoyalElectroFlanger, FactoryMakesEachWithItsIdentityAndTheFlangerRows)
{
    expectModelIdentity ({ 1300, "Royal Flanger", "Dense, metallic, and robotic. The vintage flanging effect.", "Flanger" }, 10);
    expectModelIdentity ({ 1302, "Electro Flanger", "Darker sound with swirly, chorusy, and trippy sound.", "Flanger" }, 10);
    for (int id : { 1300, 1302 })
    {
        SCOPED_TRACE (id);
        auto m = createNewModuleModel (id);
        // A row's position is its parameter index: Delay stands at 4 and Feedback at 5, as in
        // FlangerParameters::Index. The RateSync default is 1/6 as a float.
        expectParameterRows (*m, { { "OnBypass", 1.0f }, { "Rate", 0.2f }, { "RateSync", 0.1666666716337204f },
                                   { "Depth", 0.2f }, { "Delay", 0.0f }, { "Feedback", 0.5f }, { "Mix", 0.5f },
                                   { "Level", 0.5f }, { "StereoOn", 0.0f }, { "SyncOn", 0.0f } });
        // The way back from name to id must hold too, so the two names have to stay distinct.
        EXPECT_EQ (getModuleIdFromName (m->getName()), id);
    }
}

// ---- levels -----------------------------------------------------------------------

TEST (RoyalElectroFlanger, RoyalAtMixZeroIsItsConditionedDryPath)
{
    const double fs = 44100.0;
    const struct
    {
        double hz, gain;
    } cases[] { { 100.0, 0.96 }, { 1000.0, 1.02 }, { 5000.0, 0.85 }, { 10000.0, 0.47 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.hz);
        const double expected = std::abs (royalDryPath (c.hz, fs));
        // The computed response is first held to plain figures, so a slip in the formulas shows
        // here and not as a fault of the module. The module is then compared with the formula, to
        // 0.01 dB.
        EXPECT_NEAR (expected, c.gain, 0.01);
        // Full regeneration and sweep: the loop runs silently.
        const double gain = measuredGain<Royal> (c.hz, fs,
                                                 [] (Royal& m)
                                                 {
                                                     // With Mix at 0 and the other two at full, any of
                                                     // the delayed signal leaking into the output would
                                                     // move the gain.
                                                     m.setParameter (P::mix, 0.0f);
                                                     m.setParameter (P::feedback, 1.0f);
                                                     m.setParameter (P::depth, 1.0f);
                                                 });
        EXPECT_NEAR (filter_response::dB (gain), filter_response::dB (expected), 0.01);
    }
}

// Regeneration acts on the mix: at Mix 0 Feedback still shapes the sound.
TEST (RoyalElectroFlanger, ElectroAtMixZeroIsItsLoopAroundTheEmphasisPair)
{
    const double fs = 44100.0;
    const struct
    {
        // low and high bracket the computed gain. For Feedback 0.5 at 1800 Hz, 3.7 to 4.3 is about
        // 11.4 to 12.7 dB; the last row's 0 to 2 merely says that the peak does not reach down to
        // 100 Hz.
        float feedback;
        double hz, low, high;
    } cases[] { { 0.0f, 100.0, 0.86, 0.88 },  { 0.0f, 1000.0, 0.965, 0.985 }, { 0.0f, 5000.0, 0.965, 0.985 },
                { 0.0f, 10000.0, 0.80, 0.82 }, { 0.5f, 1800.0, 3.7, 4.3 },     { 0.5f, 100.0, 0.0, 2.0 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::to_string (c.feedback) + " " + std::to_string (c.hz));
        const double expected = std::abs (electroDryPath (c.feedback, c.hz, fs));
        EXPECT_GE (expected, c.low);
        EXPECT_LE (expected, c.high);
        const float feedback = c.feedback;
        const double gain = measuredGain<Electro> (c.hz, fs,
                                                   [feedback] (Electro& m)
                                                   {
                                                       m.setParameter (P::mix, 0.0f);
                                                       m.setParameter (P::feedback, feedback);
                                                   });
        EXPECT_NEAR (filter_response::dB (gain), filter_response::dB (expected), 0.01);
    }
    // The peak of Feedback 0.5: about +12 dB near 1.8 kHz.
    double best = 0.0, at = 0.0;
    // Scans the formula alone, with no audio run. Steps of 5 Hz are far finer than the 150 Hz
    // allowed for the peak's place.
    for (double hz = 500.0; hz < 5000.0; hz += 5.0)
        if (const double g = std::abs (electroDryPath (0.5f, hz, fs)); g > best)
        {
            best = g;
            at = hz;
        }
    EXPECT_NEAR (filter_response::dB (best), 12.0, 0.5);
    EXPECT_NEAR (at, 1800.0, 150.0);
}

// Empty on purpose: the tests build their own models because they prepare them at different rates,
// block sizes and input counts. TypeParam is the model class itself here.
template <class Model>
struct Kind : ::testing::Test
{
};
using Kinds = ::testing::Types<Royal, Electro>;
struct KindNames
{
    template <class T>
    static std::string GetName (int)
    {
        return std::is_same_v<T, Royal> ? "Royal" : "Electro";
    }
};
TYPED_TEST_SUITE (Kind, Kinds, KindNames);

TYPED_TEST (Kind, LevelZeroIsSilenceAndSilenceInGivesExactZeros)
{
    CaseSpread spread;
    for (float feedback : { 0.0f, 1.0f })
        for (float delay : { 0.0f, 1.0f })
            for (int inputs : { 1, 2 })
                for (float switches : { 0.0f, 1.0f })
                {
                    // take() sits outside the level loop, so a combination that is taken runs at
                    // both levels and one that is passed over runs at neither.
                    if (! spread.take())
                        continue;
                    for (float level : { 0.0f, 1.0f })
                    {
                        TypeParam m;
                        for (auto [p, v] : { std::pair { P::feedback, feedback }, { P::delay, delay }, { P::mix, 1.0f },
                                             { P::depth, 1.0f }, { P::level, level }, { P::stereoOn, switches },
                                             { P::syncOn, switches } })
                            m.setParameter (p, v);
                        prepare (m, 44100.0f, 64, inputs);
                        // Two claims share the loop: at Level 0 noise must vanish, and at Level 1
                        // zeros must stay zeros. The comparison is with exactly 0.0f, so even a
                        // tiny residue from a filter or the loop fails.
                        auto l = level == 0.0f ? noise (8192, 3) : constant (8192, 0.0f), r = l;
                        run (m, l, r, 64);
                        ASSERT_EQ (peak (l), 0.0f) << level;
                        ASSERT_EQ (peak (r), 0.0f) << level;
                    }
                }
}

// Feedback 1 at 8, 44.1 and 192 kHz: an impulse rings on past its first
// pass, then dies away.
TYPED_TEST (Kind, FullFeedbackRingsAndDecays)
{
    for (int fs : { 8000, 44100, 192000 })
    {
        std::vector<double> tails;
        for (float feedback : { 0.0f, 1.0f })
        {
            // A fresh module for each Feedback, so nothing rings over from the run before.
            TypeParam m;
            m.setParameter (P::feedback, feedback);
            m.setParameter (P::delay, 0.5f);
            m.setParameter (P::mix, 1.0f);
            prepare (m, (float) fs, 512, 1);
            auto l = constant (3 * fs, 0.0f), r = l;
            l[0] = 0.5f;
            run (m, l, r, 512);
            ASSERT_EQ (firstUncleanSample (l), -1) << fs;
            // Both windows last half a second, so their energies compare directly: the first half
            // second against the last of three. At 44.1 kHz the later one is samples 110250 to
            // 132299.
            const double first = energyDb (l, 0, (size_t) fs / 2), last = energyDb (l, 5 * (size_t) fs / 2, 3 * (size_t) fs);
            EXPECT_LT (last, first - 60.0) << fs << " " << feedback;
            // Starts at 30 ms, well past the first pass at this Delay, so what counts is mostly
            // what the loop sends round again. The push order matters: tails[0] is Feedback 0 and
            // tails[1] Feedback 1.
            tails.push_back (energyDb (l, (size_t) (0.03 * fs), (size_t) (0.3 * fs)));
        }
        EXPECT_GT (tails[1], tails[0] + 10.0) << fs << ": Feedback 1 rings longer";
    }
}

// Feedback 0 to 1 at one block start: the new set glides in over the rate
// band's 2048 samples, so what the edit changes grows from nothing; a set
// switched at once would change the next samples as much as the later ones.
TYPED_TEST (Kind, AFeedbackEditGlidesInWithoutAStep)
{
    // The edit falls on sample 5120, the start of block 40. It must be a multiple of 128, or the
    // comparison in the loop below would never match.
    constexpr int fs = 48000, at = 40 * 128, glide = 2048;
    TypeParam edited, plain;
    for (TypeParam* m : { &edited, &plain })
    {
        m->setParameter (P::feedback, 0.0f);
        m->setParameter (P::mix, 1.0f);
        prepare (*m, (float) fs, 128, 1);
    }
    // 5120 + 4096 + 4096 = 13312 samples, exactly 104 blocks, so the last processBlock stays
    // inside the buffers. Both modules get the same noise, which leaves the edit as the sole cause
    // of a difference.
    auto l1 = noise (at + 2 * glide + 4096, 9), r1 = constant ((int) l1.size(), 0.0f), l2 = l1, r2 = r1;
    for (size_t i = 0; i < l1.size(); i += 128)
    {
        if (i == (size_t) at)
            set (edited, P::feedback, 1.0f);
        edited.processBlock (l1.data() + i, r1.data() + i, 128);
        plain.processBlock (l2.data() + i, r2.data() + i, 128);
    }
    // The blocks are processed in place, so l1 and l2 hold the outputs by the time this is called.
    const auto largestDifference = [&l1, &l2] (size_t from, size_t to)
    {
        float largest = 0.0f;
        for (size_t i = from; i < to; ++i)
            largest = std::max (largest, std::abs (l1[i] - l2[i]));
        return largest;
    };
    EXPECT_EQ (largestDifference (0, at), 0.0f) << "nothing before the edit";
    // early covers the first 64 of the glide's 2048 samples, about 3 percent of it; late begins
    // once the glide is over.
    const float early = largestDifference (at, at + 64), late = largestDifference (at + glide, l1.size());
    // Without this floor the ratio below could pass on differences too small to mean anything.
    EXPECT_GT (late, 0.05f) << "Feedback 1 is heard";
    EXPECT_LT (early, 0.1f * late);
}

// ---- the sweep ------------------------------------------------------------------------

TEST (RoyalElectroFlanger, AtDelayZeroAndLfoZeroTheLineReturnsTheSampleJustWritten)
{
    ModulationLines lines { 10.0f };
    lines.setSampleRate (48000.0f);
    lines.setDelay (0.0f);
    // The widest sweep on purpose: with the LFO at 0 it must still add nothing to the delay.
    lines.setSweepWidth (10.0f);
    // Brings the lines to the values just set before the first sample, so no glide is under way
    // when the exact comparison starts.
    lines.settle();
    // The inputs are exact binary fractions, so equality can be demanded without a tolerance.
    for (double x : { 0.25, -1.0, 0.5, 0.125 })
        EXPECT_EQ (lines.process (0, x, 0.0f), x);
}

TYPED_TEST (Kind, TheLinesSweepFromTheDelayByTheDepth)
{
    expectTheLinesSweepFromTheDelayByTheDepth<TypeParam> (lineDelay<TypeParam>);
}

TYPED_TEST (Kind, WithStereoOnTheRightLineSweepsHalfACycleLater)
{
    expectVoicesHalfACycleApart<TypeParam> (lineDelay<TypeParam>);
}

TYPED_TEST (Kind, OneInputWithStereoOnGivesTwoDifferingOutputs)
{
    // Full Depth spreads the two lines' sweeps furthest apart; without a sweep, the half-cycle
    // offset between them would have nothing to act on.
    expectAMonoInputMadeStereo<TypeParam> ([] (TypeParam& m) { m.setParameter (P::depth, 1.0f); });
}

TYPED_TEST (Kind, TwoIdenticalInputsWithStereoOffGiveIdenticalOutputs)
{
    expectIdenticalInputsGiveIdenticalOutputs<TypeParam> (
        [] (TypeParam& m)
        {
            m.setParameter (P::depth, 1.0f);
            // Full Feedback sends each channel's output round again, so a small difference between
            // the two would build up and show.
            m.setParameter (P::feedback, 1.0f);
        });
}

TYPED_TEST (Kind, AMonoInputMadeStereoIsAnnouncedOnceEachWay)
{
    expectAMonoInputMadeStereoIsAnnouncedOnceEachWay<TypeParam>();
}

// ---- block edges -------------------------------------------------------------------

// The feedback memories and the gliding sets cross block edges.
TYPED_TEST (Kind, OutputIsBitIdenticalAcrossBlockSizes)
{
    expectAFlangerBitIdenticalAcrossBlockSizes<TypeParam>();
}

// Mix is read at every block start, without a calcParameter; Feedback
// reaches the loop at the block start after its edit, not before.
TYPED_TEST (Kind, EditsActFromTheNextBlockStart)
{
    // The flag says whether the edit needs calcParameter to take effect. Mix goes without it,
    // which proves that the block start reads it directly.
    for (const auto& [parameter, calculated] : { std::pair { (int) P::mix, false }, { (int) P::feedback, true } })
    {
        SCOPED_TRACE (parameter);
        TypeParam edited, plain;
        for (TypeParam* m : { &edited, &plain })
        {
            m->setParameter (P::feedback, 0.3f);
            prepare (*m, 48000.0f, 256, 2);
        }
        auto l1 = noise (4096, 3), r1 = noise (4096, 4), l2 = l1, r2 = r1;
        for (size_t i = 0; i < l1.size(); i += 256)
        {
            // Sample 2048 is the start of block 8 of 16, so the edit is made between two calls of
            // processBlock.
            if (i == 2048)
            {
                edited.setParameter (parameter, 1.0f);
                if (calculated)
                    edited.calcParameter (parameter);
            }
            edited.processBlock (l1.data() + i, r1.data() + i, 256);
            plain.processBlock (l2.data() + i, r2.data() + i, 256);
        }
        // Index of the first left sample that differs. If the edit were never heard it would be
        // 4096, which the upper bound rejects, so an ignored edit cannot pass.
        const auto first = std::mismatch (l1.begin(), l1.end(), l2.begin()).first - l1.begin();
        EXPECT_GE (first, 2048) << "nothing heard before the block";
        EXPECT_LT (first, 2048 + 256) << "heard within the block";
    }
}

TYPED_TEST (Kind, CalcDuringPlaybackChangesNothing)
{
    expectCalcDuringPlaybackChangesNothing<TypeParam> (
        [] (TypeParam& m)
        {
            // Both values lie away from their defaults of 0.5 and 0.0, so falling back to the
            // defaults on a recalculation would be heard.
            m.setParameter (P::feedback, 0.9f);
            m.setParameter (P::delay, 0.4f);
        });
}

// ---- the frame around them ----------------------------------------------------------

TYPED_TEST (Kind, SwitchedOnAgainAfterAFadeOutNothingOfTheOldSignalReturns)
{
    expectAFadeOutsEndClearsTheOldSignal<TypeParam> (
        [] (TypeParam& m)
        {
            // Full Feedback, the longest Delay and Mix at 1 keep as much of the old signal as
            // possible in the lines, the hardest case for clearing them.
            m.setParameter (P::feedback, 1.0f);
            m.setParameter (P::delay, 1.0f);
            m.setParameter (P::mix, 1.0f);
        },
        0.0f);
}

TYPED_TEST (Kind, ProcessBlockAllocatesNothing)
{
    QORBIT_REQUIRE_ALLOCATION_COUNTER();
    // Heap calls can block the audio thread. The list takes in both switches as well as the
    // gliding and sweeping parameters.
    expectProcessBlockAllocatesNothing<TypeParam> ({ P::stereoOn, P::syncOn, P::feedback, P::delay, P::depth, P::mix });
}

// Driven far past the line's curve, Feedback 1.
TYPED_TEST (Kind, FiniteAndCleanOverParametersRatesAndBlockSizes)
{
    // Block sizes run from a single sample to 4096, with 1000 among them as one that is no power
    // of two. The callback's second argument goes unnamed because Feedback 1 applies at any rate.
    expectFiniteAndClean<TypeParam> ({ 8000.0f, 11025.0f, 22050.0f, 32000.0f, 44100.0f, 48000.0f, 96000.0f, 192000.0f,
                                       384000.0f },
                                     { 1, 64, 1000, 4096 }, 8.0,
                                     [] (TypeParam& m, float) { m.setParameter (P::feedback, 1.0f); });
}

// The two lines reach 10 ms plus the sweep and the margin.
TYPED_TEST (Kind, MemoryStaysWithinWhatTheLinesRead)
{
    if (CaseSpread::sanitized)
        GTEST_SKIP() << "the C library's count is not the sanitizer's";
    // The ceilings follow the sample rate because the lines store samples: 10 ms is 441 samples at
    // 44.1 kHz and 1920 at 192 kHz.
    for (const auto& row : { std::pair { 44100.0f, 250'000LL }, { 48000.0f, 250'000LL }, { 192000.0f, 800'000LL } })
    {
        // Taken before the model exists, so the difference counts the object itself as well as
        // what prepare allocates. m must still be alive at the second reading.
        const long long before = liveHeapBytes();
        auto m = std::make_unique<TypeParam>();
        prepare (*m, row.first, 512);
        const long long used = liveHeapBytes() - before;
        EXPECT_LT (used, row.second) << row.first;
        std::printf ("%s at %.0f Hz: %lld bytes\n", m->getName(), (double) row.first, used);
    }
}

// ---- "MODULESTATE" -------------------------------------------------------------------

TYPED_TEST (Kind, StateIsWrittenInTheFlangersOrder)
{
    expectTheFlangersWrittenOrder<TypeParam>();
}

TYPED_TEST (Kind, StateReadingAsOneTable)
{
    // Marks the rows whose text must leave the default alone: nan and inf are refused, while
    // finite values out of range are clamped, 12 to 1.0 and -1 to 0.0. The type attribute does not
    // decide: a row without one and a row with a misspelt one are both read.
    const float keep = keepsDefault;
    expectStateValues<TypeParam> ({
        { R"(<Value property="Delay" type="number">0.75</Value>)", P::delay, 0.75f },
        { R"(<Value property="Feedback">0.1</Value><Value property="Delay">0.9</Value>)", P::feedback, 0.1f },
        { R"(<Value property="Delay" type="number">12</Value>)", P::delay, 1.0f },
        { R"(<Value property="Feedback" type="number">-1</Value>)", P::feedback, 0.0f },
        { R"(<Value property="Feedback" type="number">nan</Value>)", P::feedback, keep },
        { R"(<Value property="Mix" type="number">inf</Value>)", P::mix, keep },
        { R"(<Value property="StereoOn" type="booelan">true</Value>)", P::stereoOn, 1.0f },
    });
    // Ten values in index order, so 0.1 is Delay and 0.9 is Feedback. All differ from their
    // defaults, so a parameter lost on the way shows, and the first eight differ from one another,
    // so a swap among them shows too.
    expectStateRoundTrip<TypeParam> ({ 0.0f, 0.3f, 0.5f, 0.7f, 0.1f, 0.9f, 0.25f, 0.8f, 1.0f, 1.0f });
}

TYPED_TEST (Kind, HostileFilterStatesLeaveAPlayableModule)
{
    // Packs several malformed inputs into one state: impossible channel counts, a Value nested in
    // another, entries with an empty or absent property and a wrong tag. 1e39 exceeds the largest
    // float, about 3.4e38, so it parses as a double but does not fit a float. What is asked is
    // that the module still plays, not which values it ends up with.
    expectPlayableAfterFilterState<TypeParam> (
        R"(<FILTER><MODULEINOUT numInputsUsed="7" numOutputsUsed="-4"/>
           <MODULESTATE><Value property="StereoOn">true<Value property="Feedback">0.9</Value></Value>
           <Value property="Feedback" type="number">1e39</Value><Value property="Delay">-0</Value>
           <Value property="">0.5</Value><Value/><Text property="Mix">0.2</Text></MODULESTATE></FILTER>)");
}
} // namespace royal_electro_flanger_test
