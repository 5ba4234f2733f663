/*
 * Checks the Tarnhook preamps and power amps on their own, first with simple curves whose results
 * can be worked out by hand, then with the generated ones. Curves loads a folder, a Channel entry
 * builds a stage and gives it its curves, and prepare sets knobs, rate and oversampling before it
 * forces a recalculation. That order of calls is needed before a stage processes sound. Identity
 * curves turn the nonlinear stages into known gains, and a counting curve shows how often a chain
 * has run.
 */
#include "modules/amps/tarnhook/TarnhookChannels.h"

#include "support/modules/ChannelObjectChecks.h"
#include "support/modules/FrameTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace tarnhook_channels_test
{
namespace
{
// The generated curves. The identity set below comes from the test fixtures and uses the same file
// names, so Curves can load either folder.
const juce::File library (QORBIT_CURVE_LIBRARY);
const juce::File identity = frame_test::curveFixtures ("tarnhook").identity();

// The curves of one folder, as a core holds them.
struct Curves
{
    explicit Curves (const juce::File& folder)
    {
        for (const char* amp : { "TRH01", "TRH2" })
        {
            // The fourth character tells the sets apart: '0' in TRH01 gives index 0, '2' in TRH2
            // gives index 1.
            const int i = amp[3] == '2' ? 1 : 0;
            auto& set = sets[i];
            // A constructor cannot use the fatal assertions, so a file that fails to load is
            // recorded as a failure and loading goes on.
            EXPECT_TRUE (set.first.load (folder, juce::String (amp) + "T1"));
            EXPECT_TRUE (set.second.load (folder, juce::String (amp) + "T2"));
            EXPECT_TRUE (set.third.load (folder, juce::String (amp) + "T3"));
            EXPECT_TRUE (set.inverter.load (folder, juce::String (amp) + "TI"));
            EXPECT_TRUE (set.power.load (folder, juce::String (amp) + "TP"));
        }
    }
    // Set 0 serves amps A and B, and set 1 serves amp C.
    struct Set
    {
        Tube2TableDataPCA first, second, third, inverter;
        Tube1TableData power;
    } sets[2];
};

// A channel object behind one interface: its setters and a block.
struct Channel
{
    std::string name;
    // Makes a new stage with its curves set but not yet prepared. Each test keeps the Curves
    // object in scope for as long as it uses the stage.
    std::function<std::unique_ptr<FxModuleBase> (const Curves&)> make;
    // True for a power amp. Tests use it to pick out the power amps or to choose a number that
    // suits the kind of stage.
    bool power;
};

// Hides the stage type behind the common base class, so different preamps fit in one list. The
// index of the curve set is captured by value because the lambda outlives this call.
template <class Stage>
Channel preAmp (const char* name, int amp)
{
    return { name,
             [amp] (const Curves& c)
             {
                 auto stage = std::make_unique<Stage>();
                 const auto& s = c.sets[amp];
                 // The third curve goes in by pointer because it may be left out: a test below
                 // gives a Normal preamp null for it.
                 stage->setCurves (s.first, s.second, &s.third);
                 return std::unique_ptr<FxModuleBase> (std::move (stage));
             },
             false };
}

// The same wrapping for a power amp, which takes the inverter and power curves.
template <class Stage>
Channel powerAmp (const char* name, int amp)
{
    return { name,
             [amp] (const Curves& c)
             {
                 auto stage = std::make_unique<Stage>();
                 stage->setCurves (c.sets[amp].inverter, c.sets[amp].power);
                 return std::unique_ptr<FxModuleBase> (std::move (stage));
             },
             true };
}

const std::vector<Channel> channels {
    preAmp<TarnhookANormalPreAmp> ("TarnhookANormalPreAmp", 0),
    preAmp<TarnhookAVibratoPreAmp> ("TarnhookAVibratoPreAmp", 0),
    preAmp<TarnhookBNormalPreAmp> ("TarnhookBNormalPreAmp", 0),
    preAmp<TarnhookBVibratoPreAmp> ("TarnhookBVibratoPreAmp", 0),
    preAmp<TarnhookCNormalPreAmp> ("TarnhookCNormalPreAmp", 1),
    preAmp<TarnhookCVibratoPreAmp> ("TarnhookCVibratoPreAmp", 1),
    powerAmp<TarnhookANormalPowerAmp> ("TarnhookANormalPowerAmp", 0),
    powerAmp<TarnhookAVibratoPowerAmp> ("TarnhookAVibratoPowerAmp", 0),
    powerAmp<TarnhookBNormalPowerAmp> ("TarnhookBNormalPowerAmp", 0),
    powerAmp<TarnhookBVibratoPowerAmp> ("TarnhookBVibratoPowerAmp", 0),
    powerAmp<TarnhookCNormalPowerAmp> ("TarnhookCNormalPowerAmp", 1),
    powerAmp<TarnhookCVibratoPowerAmp> ("TarnhookCVibratoPowerAmp", 1),
};

// The knobs of a setting, for whichever kind of object.
struct Setting
{
    // The value tone goes to bass, middle and treble alike. Preamps take tone, volume and bright;
    // power amps take bias and sag, and the other fields have no effect on them.
    float tone, volume, bias, sag;
    bool bright;
};

// Recovers the concrete type by trying one cast after another. The function f is called with null
// for each type that does not match and has to return false then, so the search goes on; its true
// ends it. Two casts are enough for the six power amps, which share the bases
// TarnhookPowerAmp<true> and TarnhookPowerAmp<false>. The last call's result is not looked at.
template <class F>
void withSetters (FxModuleBase& stage, F&& f)
{
    if (! f (dynamic_cast<TarnhookANormalPreAmp*> (&stage)) && ! f (dynamic_cast<TarnhookAVibratoPreAmp*> (&stage))
        && ! f (dynamic_cast<TarnhookBNormalPreAmp*> (&stage)) && ! f (dynamic_cast<TarnhookBVibratoPreAmp*> (&stage))
        && ! f (dynamic_cast<TarnhookCNormalPreAmp*> (&stage)) && ! f (dynamic_cast<TarnhookCVibratoPreAmp*> (&stage))
        && ! f (dynamic_cast<TarnhookPowerAmp<true>*> (&stage)))
        f (dynamic_cast<TarnhookPowerAmp<false>*> (&stage));
}

void prepare (FxModuleBase& stage, float fs, int power, const Setting& s)
{
    withSetters (stage,
                 [&] (auto* p)
                 {
                     if (p == nullptr)
                         return false;
                     // Decided at compile time by whether the type has setVolume, since the lambda
                     // is compiled for every type in the chain and a missing setter would not
                     // build.
                     if constexpr (requires { p->setVolume (0.0f); })
                     {
                         p->setBass (s.tone);
                         p->setMiddle (s.tone);
                         p->setTreble (s.tone);
                         p->setVolume (s.volume);
                         p->setBrightOn (s.bright);
                     }
                     else
                     {
                         p->setBias (s.bias);
                         p->setSag (s.sag);
                     }
                     p->setSampleRate (fs);
                     p->setNumOfOversampling (power);
                     // Comes last, so that the recalculation covers the knobs, the rate and the
                     // power together.
                     p->forceCalcParams();
                     return true;
                 });
}

// A probe curve: output 1 gives the input back, output 2 is the state plus
// one, so a plain reader's state counts the chain runs since its reset.
Tube2TableDataPCA countingCurve()
{
    // Both axes have a step of exactly 1, from -128 to 128 in 257 rows and from 0 to 512 in 513
    // columns, so whole-number states fall on grid points and count without rounding.
    Tube2TableDataPCA d;
    d.min1 = -128.0f;
    d.max1 = 128.0f;
    d.rows = 257;
    d.min2 = 0.0f;
    d.max2 = 512.0f;
    d.cols = 513;
    const size_t cells = (size_t) d.rows * (size_t) d.cols;
    // Room for two components in each grid. The loop below fills the first, and the second stays
    // zero.
    for (auto* grid : { &d.grid1, &d.grid2 })
        grid->assign (2 * cells, 0.0f);
    for (int i = 0; i < d.rows; ++i)
        for (int j = 0; j < d.cols; ++j)
        {
            const size_t cell = (size_t) (i * d.cols + j);
            // Row 128 holds 0 and row 130 holds 2, whatever the column: the input comes back.
            d.grid1[cell] = d.min1 + (float) i;
            // Column 5 holds 6, whatever the row: each run adds one to the state.
            d.grid2[cell] = d.min2 + (float) j + 1.0f;
        }
    for (auto* weights : { &d.weights1, &d.weights2 })
    {
        weights->assign (16, 0.0f);
        std::fill (weights->begin(), weights->begin() + 8, 1.0f); // the first component at every rate
    }
    // Zero bias, so nothing is added to the weights set above.
    for (auto* bias : { &d.bias1, &d.bias2 })
        bias->assign (8, 0.0f);
    return d;
}

using channel_test::runBlocks;
} // namespace

TEST (TarnhookPowerAmps, BiasMovesTheOperatingPointOverTheirSpans)
{
    struct Case
    {
        std::function<float (float)> offset;
        float at0, atHalf, at1;
    };
    // Wraps stages of different types as one kind of function. The stage is held by shared_ptr
    // because std::function needs something it can copy.
    const auto of = [] (auto stage)
    {
        return [stage] (float bias) mutable
        {
            stage->setBias (bias);
            return stage->operatingOffset();
        };
    };
    // Each span is 30 wide and runs in a straight line: for amp A, -55 + 0.5 x 30 = -40. The
    // offset is read directly after setBias, with no prepare or recalculation between.
    for (const auto& c : { Case { of (std::make_shared<TarnhookANormalPowerAmp>()), -55, -40, -25 },
                           Case { of (std::make_shared<TarnhookAVibratoPowerAmp>()), -55, -40, -25 },
                           Case { of (std::make_shared<TarnhookBNormalPowerAmp>()), -56, -41, -26 },
                           Case { of (std::make_shared<TarnhookBVibratoPowerAmp>()), -56, -41, -26 },
                           Case { of (std::make_shared<TarnhookCNormalPowerAmp>()), -60, -45, -30 },
                           Case { of (std::make_shared<TarnhookCVibratoPowerAmp>()), -60, -45, -30 } })
    {
        EXPECT_EQ (c.offset (0.0f), c.at0);
        EXPECT_EQ (c.offset (0.5f), c.atHalf);
        EXPECT_EQ (c.offset (1.0f), c.at1);
    }
}

// With identity curves a zero input reaches the push-pull stage as zero: it
// reads its curve twice at the same point, whatever the bias and sag.
TEST (TarnhookPowerAmps, ZeroInputGivesExactZerosAtAnyBiasAndSag)
{
    const Curves curves (identity);
    for (const auto& channel : channels)
        if (channel.power)
            for (const Setting s : { Setting { 0, 0, 0.0f, 1.0f, false }, Setting { 0, 0, 1.0f, 0.3f, false } })
            {
                // A new stage for each setting, so nothing of an earlier run can linger. The zeros
                // for tone and volume in the settings mean nothing to a power amp.
                auto stage = channel.make (curves);
                prepare (*stage, 48000.0f, 1, s);
                std::vector<float> l (4096, 0.0f), r (4096, 0.0f);
                runBlocks (*stage, l, r, 256);
                // Exactly zero, with no tolerance: even a tiny offset left between the two halves
                // would fail.
                EXPECT_EQ (frame_test::peak (l), 0.0f) << channel.name;
                EXPECT_EQ (frame_test::peak (r), 0.0f) << channel.name;
            }
}

// Identity curves: Amp C's Vibrato preamp is its Normal one with 0.3126 in
// place of 1.64 (its third triode gives its input back).
TEST (TarnhookPreAmps, AmpCVibratoIsTheNormalChainScaled)
{
    const Curves curves (identity);
    for (int power : { 0, 2 })
    {
        const Setting s { 0.6f, 0.8f, 0.5f, 0.0f, true };
        TarnhookCNormalPreAmp normal;
        TarnhookCVibratoPreAmp vibrato;
        // The Normal chain gets no third curve; the Vibrato one below does.
        normal.setCurves (curves.sets[1].first, curves.sets[1].second, nullptr);
        vibrato.setCurves (curves.sets[1].first, curves.sets[1].second, &curves.sets[1].third);
        prepare (normal, 44100.0f, power, s);
        prepare (vibrato, 44100.0f, power, s);
        auto a = frame_test::noise (20000, 7, 0.3f), b = a;
        normal.process (a.data(), (int) a.size());
        vibrato.process (b.data(), (int) b.size());
        // The factor is about 0.1906, so a Normal sample of 1.0 should give 0.1906 within 2e-6.
        // The tolerance has a fixed part for samples near zero and a part that grows with the
        // level.
        for (size_t i = 0; i < a.size(); ++i)
            ASSERT_NEAR ((double) b[i], (double) a[i] * (0.31259957514 / 1.64), 1e-6 * (1.0 + std::abs ((double) a[i]))) << i;
    }
}

// Identity curves: every chain is linear around its response to no input
// (the -1 and -33 offsets are blocked after their triodes).
TEST (TarnhookChannels, IdentityChainsAreLinear)
{
    const Curves curves (identity);
    const Setting s { 0.4f, 0.7f, 0.5f, 0.0f, true };
    for (const auto& channel : channels)
        for (int power : { 0, 1 })
        {
            SCOPED_TRACE (channel.name + " power " + std::to_string (power));
            // Builds a new stage for each input, so the four responses start from the same state.
            // Carrying filter memory from one to the next would spoil the sum below.
            const auto response = [&] (const std::vector<float>& in)
            {
                auto stage = channel.make (curves);
                prepare (*stage, 48000.0f, power, s);
                std::vector<double> out;
                for (float x : in)
                {
                    float v = x;
                    stage->process (&v, 1);
                    out.push_back ((double) v);
                }
                return out;
            };
            const auto x = frame_test::noise (4000, 3, 0.2f), y = frame_test::noise (4000, 4, 0.2f);
            std::vector<float> sum (x.size()), zero (x.size(), 0.0f);
            for (size_t i = 0; i < x.size(); ++i)
                sum[i] = x[i] + y[i];
            const auto rx = response (x), ry = response (y), rs = response (sum), r0 = response (zero);
            double worst = 0.0, scale = 0.0;
            for (size_t i = 0; i < x.size(); ++i)
            {
                // Each response holds the offset for no input once, so it has to be added back.
                // With a gain of 2 and an offset of 3, inputs 1 and 4 give 5 and 11, their sum
                // gives 13, and 13 - 5 - 11 + 3 = 0.
                worst = std::max (worst, std::abs (rs[i] - rx[i] - ry[i] + r0[i]));
                // The largest output, so the limit below grows with the level of a chain that has
                // high gain.
                scale = std::max (scale, std::abs (rs[i]));
            }
            // Single-precision outputs bound the agreement.
            EXPECT_LT (worst, 1e-5 * (1.0 + scale));
        }
}

// The generated curves over settings, rates and oversampling.
TEST (TarnhookChannels, GeneratedCurvesOverRatesAndPowers)
{
    const Curves curves (library);
    // One middle setting and one at the far end of tone, volume and bias. The helper passes the
    // index of the one to use.
    const std::vector<Setting> settings { { 0.5f, 0.5f, 0.0f, 1.0f, true }, { 1.0f, 1.0f, 1.0f, 0.3f, false } };
    for (const auto& channel : channels)
    {
        SCOPED_TRACE (channel.name);
        channel_test::expectSoundOverRatesAndPowers (
            [&] (float fs, int power, int setting)
            {
                auto stage = channel.make (curves);
                prepare (*stage, fs, power, settings[(size_t) setting]);
                return stage;
            },
            (int) settings.size(), channel.power ? 60.0f : 1.0f);
    }
}

TEST (TarnhookChannels, BlockSizesGiveTheSameBitsWithoutAllocating)
{
    const Curves curves (library);
    const Setting s { 0.5f, 0.7f, 0.3f, 0.6f, true };
    for (const auto& channel : channels)
    {
        SCOPED_TRACE (channel.name);
        // The lambda returns a stage with the same curves and settings at each call, so runs can
        // be compared bit for bit. Power 2 brings the inserted zero samples into the comparison.
        channel_test::expectSameBitsWithoutAllocating (
            [&]
            {
                auto stage = channel.make (curves);
                prepare (*stage, 48000.0f, 2, s);
                return stage;
            },
            channel.power ? 40.0f : 0.8f);
    }
}

// Identity curves make the push-pull stage 2x whatever its bias, so Amp A's
// power amp and Amp C's (no loop) differ only by their output scales until
// the feedback arrives: not in the first sub-sample after a reset, then at
// once.
TEST (TarnhookPowerAmps, TheFirstSubSampleAfterAResetCarriesNoFeedback)
{
    const Curves curves (identity);
    for (int power : { 0, 2 })
    {
        TarnhookANormalPowerAmp looped;
        TarnhookCNormalPowerAmp open;
        looped.setCurves (curves.sets[0].inverter, curves.sets[0].power);
        open.setCurves (curves.sets[1].inverter, curves.sets[1].power);
        // Bias and sag are the same for both, which leaves the output scale and the feedback loop
        // as the differences to be seen.
        prepare (looped, 48000.0f, power, { 0, 0, 0.5f, 0.0f, false });
        prepare (open, 48000.0f, power, { 0, 0, 0.5f, 0.0f, false });
        std::vector<float> a { 50.0f, 50.0f }, b = a;
        // One sample at a time, so the output before any feedback can be told from the one after
        // it.
        looped.process (a.data(), 1);
        open.process (b.data(), 1);
        // Dividing by each amp's output scale brings both back to the same stage value: 0.3 /
        // 0.003 and 0.17 / 0.0017 are both 100.
        EXPECT_NEAR ((double) a[0] / 0.003, (double) b[0] / 0.0017, 1e-5 * std::abs ((double) b[0] / 0.0017)) << power;
        // Two silent outputs would also agree, so the check above means something only when the
        // sound is not zero.
        EXPECT_NE (a[0], 0.0f);
        looped.process (a.data() + 1, 1);
        open.process (b.data() + 1, 1);
        // The second sample must differ by more than 1e-4 of its level, ten times the tolerance
        // allowed for the first, so rounding cannot pass for feedback.
        EXPECT_GT (std::abs ((double) a[1] / 0.003 - (double) b[1] / 0.0017), 1e-4 * std::abs ((double) b[1] / 0.0017)) << power;
    }
}

// With the counting probe on every triode: 2^p chain runs per host sample,
// and the block's output is the sub-sample walk whose first run takes the
// host sample times 2^p and the rest take inserted zeros.
TEST (TarnhookPreAmps, OversamplingRunsTheChainTwoToThePTimesFromTheScaledSample)
{
    const auto probe = countingCurve();
    const Setting s { 0.6f, 0.8f, 0.5f, 0.0f, true };
    // The pointer argument just names the type to test. It is null and is never used as an object.
    const auto check = [&]<class Stage> (const char* name, Stage*)
    {
        for (int power = 0; power <= 3; ++power)
        {
            SCOPED_TRACE (std::string (name) + " power " + std::to_string (power));
            // Two equal stages: one runs through process, the other is stepped by hand as the
            // reference.
            Stage block, walked;
            for (auto* stage : { &block, &walked })
            {
                stage->setCurves (probe, probe, &probe);
                prepare (*stage, 44100.0f, power, s);
            }
            // The factor below is right only if the stage really runs at the power it was asked
            // for.
            ASSERT_EQ (block.getActiveOversampling(), power);
            const int n = 48, factor = 1 << power;
            auto x = frame_test::noise (n, 5, 0.5f);
            auto y = x;
            block.process (y.data(), n);
            // The walk calls the per-sample methods directly instead of going through process, so
            // the coefficients are filled by hand first.
            walked.fillCoeffs();
            for (int i = 0; i < n; ++i)
            {
                // Inserted zeros thin the signal out, and the factor makes up for it. At power 2 a
                // sample of 0.25 goes in as 1.0, 0, 0, 0, which still averages 0.25.
                double v = (double) x[(size_t) i] * factor;
                walked.processDsp (v);
                for (int k = 1; k < factor; ++k)
                {
                    // Set to zero anew for each run, so whatever a run leaves in the variable
                    // cannot become the next one's input.
                    double zero = 0.0;
                    walked.processZeroDsp (zero);
                }
                // The output is what the first of the 2^p runs gave. The later runs matter through
                // the state they leave for the next host sample.
                ASSERT_EQ (y[(size_t) i], (float) v) << i;
            }
            int plainReaders = 0;
            block.forEachReader (
                [&] (auto& reader)
                {
                    // Other reader types are passed over, because the state is known to count runs
                    // just for the plain reader.
                    if constexpr (std::is_same_v<std::decay_t<decltype (reader)>, Tube2TableReaderPCA>)
                    {
                        // At power 3 the count is 48 x 8 = 384, which stays below the probe's
                        // upper end of 512, so the state never meets the edge of the curve.
                        EXPECT_EQ (reader.getState (0), (double) (n * factor));
                        ++plainReaders;
                    }
                });
            // Makes sure the count was really checked: a walk that met no plain reader would
            // otherwise pass.
            EXPECT_GE (plainReaders, 2);
        }
    };
    check ("TarnhookANormalPreAmp", (TarnhookANormalPreAmp*) nullptr);
    check ("TarnhookAVibratoPreAmp", (TarnhookAVibratoPreAmp*) nullptr);
    check ("TarnhookBNormalPreAmp", (TarnhookBNormalPreAmp*) nullptr);
    check ("TarnhookBVibratoPreAmp", (TarnhookBVibratoPreAmp*) nullptr);
    check ("TarnhookCNormalPreAmp", (TarnhookCNormalPreAmp*) nullptr);
    check ("TarnhookCVibratoPreAmp", (TarnhookCVibratoPreAmp*) nullptr);
}
} // namespace tarnhook_channels_test
