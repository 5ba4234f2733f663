// The Tape Delay's circuit: its emphasis pair, the echo of a small tone, the
// feedback loop held by erf, the glide of a new delay and the delay of 0.
#include "../FxTestSupport.h"
#include "DelayTestSupport.h"

#include "modules/fx/delay/tape/ModuleFxTapeDelayModel.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tape_delay_test
{
using namespace fx_test;
using namespace delay_test;
using P = DelayParameters::Index;
using Model = ModuleFxTapeDelayModel;

// The cookbook high shelf at 2150 Hz, Q 0.37 (as stored, in single
// precision) and gainDb, at hz.
Complex cookbookHighShelf (double gainDb, double fs, double hz)
{
    const double a = std::pow (10.0, gainDb / 40.0), w0 = 2.0 * M_PI * 2150.0 / fs;
    const double c = std::cos (w0), alpha = std::sin (w0) / (2.0 * (double) 0.37f), root = 2.0 * std::sqrt (a) * alpha;
    const Complex z1 = std::polar (1.0, -2.0 * M_PI * hz / fs), z2 = z1 * z1;
    const Complex b = a * ((a + 1.0) + (a - 1.0) * c + root) - 2.0 * a * ((a - 1.0) + (a + 1.0) * c) * z1
                      + a * ((a + 1.0) + (a - 1.0) * c - root) * z2;
    const Complex d = ((a + 1.0) - (a - 1.0) * c + root) + 2.0 * ((a - 1.0) - (a + 1.0) * c) * z1
                      + ((a + 1.0) - (a - 1.0) * c - root) * z2;
    return b / d;
}

template <class Filter>
Complex shelfAt (double fs, double hz)
{
    StageProbe<Filter> filter;
    filter.setSampleRate ((float) fs);
    filter.calc();
    return digitalAt (filter.coefficients(), 2, fs, hz);
}

// The record and playback band: 60 Hz high-pass, 2000 Hz and 5500 Hz low-passes.
Complex tapeBand (double fs, double hz)
{
    return onePoleHighPass (60.0, fs, hz) * onePoleLowPass (2000.0, fs, hz) * onePoleLowPass (5500.0, fs, hz);
}

const double erfSlope = 2.0 / std::sqrt (M_PI);

// The loop's small-signal gain: erf's slope, the band and the tap's 0.935.
double loopGain (double fs, double hz)
{
    return std::abs (erfSlope * (double) 0.935f * tapeBand (fs, hz));
}

TEST (TapeDelay, TheEmphasisPairIsTheCookbooksShelvesAndCancels)
{
    for (double fs : { 8000.0, 11025.0, 22050.0, 32000.0, 44100.0, 48000.0, 96000.0, 192000.0, 384000.0 })
        for (double hz : { 20.0, 300.0, 2150.0, 3900.0, 0.45 * fs })
        {
            SCOPED_TRACE (::testing::Message() << fs << " " << hz);
            const Complex pre = shelfAt<TapeDelayPreEmphasisFilter> (fs, hz), de = shelfAt<TapeDelayDeEmphasisFilter> (fs, hz);
            EXPECT_LT (std::abs (pre - cookbookHighShelf (18.0, fs, hz)) / std::abs (pre), 1e-6);
            EXPECT_LT (std::abs (de - cookbookHighShelf (-18.0, fs, hz)) / std::abs (de), 1e-6);
            EXPECT_LT (std::abs (pre * de - 1.0), 1e-9);
        }
    EXPECT_NEAR (decibels (shelfAt<TapeDelayPreEmphasisFilter> (48000.0, 20000.0)), 18.0, 0.3) << "the shelf's top";
}

// Feedback 0, Depth 0: erf is the gain 2 / sqrt (pi) for a small signal,
// the emphasis pair cancels, and what is left is the tape's band. The level
// is the echo's RMS: the wow moves its phase. Its reads between slots take
// the linear interpolation's mean loss, 1 - (1 - cos w) / 3 in power.
TEST (TapeDelay, ASmallTonesEchoIsErfsSlopeTimesTheTapesBand)
{
    const double fs = 48000.0, amplitude = 0.01;
    for (double hz : { 100.0, 400.0, 1000.0, 3000.0 })
    {
        const auto l = echoOfSine<Model> (hz, amplitude);
        const double level = std::sqrt (energy (l, 24000 + 2400, 24000 + 12000) / 9600.0) / (amplitude / std::sqrt (2.0));
        const double interpolationDb = 10.0 * std::log10 (1.0 - (1.0 - std::cos (2.0 * M_PI * hz / fs)) / 3.0);
        EXPECT_NEAR (20.0 * std::log10 (level), decibels (erfSlope * tapeBand (fs, hz)) + interpolationDb, 0.2) << hz << " Hz";
    }
}

// The loop at 44.1 kHz: its peak 1.018 near 335 Hz, above 1 from about 200
// to 565 Hz. At Feedback 1 a burst there grows turn by turn until erf
// holds it; the line never holds more than 1.
TEST (TapeDelay, FullFeedbackGrowsUntilErfHoldsIt)
{
    const auto top = expectLoopAboveOne ([] (double hz) { return loopGain (44100.0, hz); }, { 190.0, 580.0 }, { 210.0, 555.0 });
    EXPECT_NEAR (top.gain, 1.018, 0.001);
    EXPECT_NEAR (top.hz, 335.0, 15.0);

    Model m;
    m.setParameter (P::feedback, 1.0f);
    m.setParameter (P::dryLevel, 0.0f);
    m.setParameter (P::delay, 0.05f);
    prepare (m, 44100.0f, 256, 1);
    const int period = (int) (DelayParameters::freeDelayMs (0.05f) * 44.1f);
    const int turns = 300;
    auto l = burst (turns * period, 335.0, 44100.0, 8, 0.1), r = l;
    std::vector<double> levels;
    for (int k = 0; k < turns; ++k)
    {
        m.processBlock (l.data() + (size_t) k * (size_t) period, r.data() + (size_t) k * (size_t) period, period);
        if (k % 10 == 9)
        {
            ASSERT_LE (m.getDelayLine().largestHeld(), 1.0) << k;
        }
        if (k > 0)
            levels.push_back (std::sqrt (energy (l, (size_t) k * (size_t) period, (size_t) (k + 1) * (size_t) period) / period));
    }
    EXPECT_GT (levels[150], 3.0 * levels[0]) << "it grows";
    EXPECT_NEAR (levels.back(), levels[levels.size() - 50], 0.05 * levels.back()) << "held";
}

// 500 ms to 1000 ms: the read glides linearly over three times the new
// delay, so halfway through the 3 s it lies halfway between.
TEST (TapeDelay, ANewDelayGlidesOverThreeTimesItself)
{
    Model m;
    m.setParameter (P::feedback, 0.0f);
    prepare (m, 48000.0f, 480, 1);
    std::vector<float> l (480, 0.0f), r = l;
    m.processBlock (l.data(), r.data(), 480);
    EXPECT_EQ (m.getDelayLine().readDelayMs (0.0f), 500.0f);
    const float v = std::log (5.0f) / std::log (9.0f);
    const float target = DelayParameters::freeDelayMs (v);
    ASSERT_NEAR (target, 1000.0f, 1.0f);
    set (m, P::delay, v);
    const int glide = (int) std::floor (48.0 * (double) target * 3.0);
    std::vector<double> at;
    for (int done = 0; done <= glide + 480; done += 480)
    {
        m.processBlock (l.data(), r.data(), 480);
        at.push_back ((double) m.getDelayLine().readDelayMs (0.0f));
    }
    // After the first block of the glide, 480 of its steps.
    const auto expected = [&] (size_t block) {
        return 500.0 + ((double) target - 500.0) * std::min (1.0, 480.0 * (double) (block + 1) / glide);
    };
    EXPECT_NEAR (at[at.size() / 2], expected (at.size() / 2), 0.01) << "halfway";
    EXPECT_GT (at[at.size() / 2], 600.0);
    EXPECT_LT (at[at.size() / 2], 900.0);
    const size_t end = (size_t) glide / 480 - 1;
    EXPECT_LT (at[end - 1], target) << "still gliding just before 3 s";
    EXPECT_EQ (at[end], target);
    EXPECT_EQ (at.back(), target);
}

// Delay 0, asked for during play: the shortest delay (1 / 48000 ms) applies
// at once, with no glide. Once the wow of the old delay has died away
// (its 1 Hz smoothing, a second), the wet signal is the input through the
// circuit's stages with no delay.
TEST (TapeDelay, AtDelayZeroTheWetIsTheProcessedInputUndelayed)
{
    Model m;
    m.setParameter (P::feedback, 0.0f);
    m.setParameter (P::dryLevel, 0.0f);
    prepare (m, 48000.0f, 256, 1);
    std::vector<float> quiet (2560, 0.0f), quietR = quiet;
    run (m, quiet, quietR, 256);
    set (m, P::delay, 0.0f);
    block (m, 256);
    EXPECT_EQ (m.getDelayLine().readDelayMs (0.0f), 1.0f / 48000.0f);
    std::vector<float> second (48000, 0.0f), secondR = second;
    run (m, second, secondR, 256);
    auto l = sine (4800, 700.0, 48000.0, 0.3), r = l;
    const auto x = l;
    run (m, l, r, 256);

    TapeDelayPreEmphasisFilter pre;
    TapeDelayDeEmphasisFilter de;
    TapeDelayPreTapeFilter preTape;
    TapeDelayPostTapeFilter postTape;
    for (ModuleBase* stage : std::initializer_list<ModuleBase*> { &pre, &de, &preTape, &postTape })
    {
        stage->setSampleRate (48000.0f);
        stage->calc();
    }
    for (size_t i = 0; i < x.size(); ++i)
    {
        double w = (double) x[i];
        pre.process (w);
        preTape.process (w);
        w = std::erf (w);
        postTape.process (w);
        de.process (w);
        // The read lies 1 / 48000 ms, a thousandth of a sample, behind the input.
        ASSERT_NEAR (l[i], w, 1e-3) << i;
    }
}
} // namespace tape_delay_test
