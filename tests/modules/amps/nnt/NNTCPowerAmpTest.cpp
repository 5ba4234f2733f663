/*
 * Checks the power amp at two levels: as separate stages, where a chain built by hand from the
 * same parts serves as reference, and as a whole amp fed with silence, noise or the shared channel
 * checks. Curves and Setting go into prepared, which returns an amp ready to play, while configure
 * and calcAll bring the loop and the hand-built chain to the same state. Objects to be compared
 * get the same settings and the same samples in the same order, because the filters carry state
 * between samples and most comparisons are exact.
 */
#include "modules/amps/nnt/NNTChannels.h"

#include "support/modules/ChannelObjectChecks.h"
#include "support/modules/FrameTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace nnt_c_power_amp_test
{
namespace
{
const juce::File library (QORBIT_CURVE_LIBRARY);

struct Curves
{
    explicit Curves (const juce::File& folder)
    {
        // A failed load is reported but does not stop the test, since a constructor cannot use the
        // ASSERT forms. The && also skips the second load once the first has failed.
        EXPECT_TRUE (inverter.load (folder, "NNT20TPI") && power.load (folder, "NNT20TPA"));
    }
    Tube1TableData inverter, power;
};

struct Setting
{
    // The tests fill these by position, as in { 0.3f, 0.8f, bias, sag }, so a new order here would
    // swap settings without a compile error.
    float presence, resonance, bias, sag;
};

// The power is an exponent: 3 means 8 chain passes per host sample. Curves, knobs, rate and power
// are all set before forceCalcParams, so that it works from the final values.
std::unique_ptr<NNTCPowerAmp> prepared (const Curves& c, float fs, int power, const Setting& s)
{
    auto amp = std::make_unique<NNTCPowerAmp>();
    amp->setCurves (c.inverter, c.power);
    amp->setPresence (s.presence);
    amp->setResonance (s.resonance);
    amp->setBias (s.bias);
    amp->setSag (s.sag);
    amp->setSampleRate (fs);
    amp->setNumOfOversampling (power);
    amp->forceCalcParams();
    return amp;
}

// A curve of `count` points over min..max.
template <class F>
Tube1TableData curveOf (float min, float max, int count, F&& f)
{
    Tube1TableData d;
    d.min = min, d.max = max, d.count = count;
    // Both ends are included, so count must be at least 2; a count of 1 would divide zero by zero.
    // With -100..100 and 2049 points the step is 200 / 2048 = 0.09765625 and i = 1024 lands
    // exactly on 0.
    for (int i = 0; i < count; ++i)
        d.samples.push_back ((float) f ((double) min + (double) (max - min) * i / (count - 1)));
    return d;
}

// What the loop is made of, configured and walked one after the other.
struct Stages
{
    Tube1TableReader inverter;
    OnePole inverterLowPass;
    OnePoleHighOutput powerHighPass;
    TubePP1SagBias powerStage;
    OnePole powerLowPass;
    TransformerSS transformer;

    // The tuple holds references in signal order, so configure and calcAll change the members
    // themselves and not copies.
    auto parts() { return std::tie (inverter, inverterLowPass, powerHighPass, powerStage, powerLowPass, transformer); }
};

template <class Parts>
void configure (Parts&& parts, float fs)
{
    std::apply (
        [fs] (auto&... p)
        {
            // The parameter is generic so that a stage without setOversampling makes the requires
            // test false instead of breaking the build. Power 0 means one pass per sample.
            const auto one = [fs] (auto& stage)
            {
                stage.setSampleRate (fs);
                if constexpr (requires { stage.setOversampling (0); })
                    stage.setOversampling (0);
            };
            (one (p), ...);
        },
        parts);
}

template <class Parts>
void calcAll (Parts&& parts)
{
    std::apply ([] (auto&... p) { (p.calc(), ...); }, parts);
}
} // namespace

// One class under three names.
static_assert (std::is_same_v<NNTCCh1PowerAmp, NNTCCh2PowerAmp> && std::is_same_v<NNTCCh1PowerAmp, NNTCCh3PowerAmp>);

TEST (NNTCPowerAmp, OperatingPointAndTransformer)
{
    NNTCPowerAmp amp;
    for (const auto& [bias, point] : { std::pair { 0.0f, -61.52f }, std::pair { 0.5f, -51.52f }, std::pair { 1.0f, -41.52f } })
    {
        amp.setBias (bias);
        EXPECT_FLOAT_EQ (amp.operatingPoint(), point) << bias;
    }
    // This is 0.05f widened to double. The comparison is exact, so a ratio held as the double 0.05
    // would fail.
    EXPECT_EQ (amp.getTransformer().getZsZp(), 0.05000000074505806);
}

// With an identity inverter and a probe power curve, the loop with its
// feedback path silenced is the chain of its stages with the push-pull
// output times the number of pairs.
TEST (NNTCPowerAmp, OnePairIsTheStageChainWithoutDoubling)
{
    const float fs = 48000.0f;
    const auto inverterCurve = curveOf (-100.0f, 100.0f, 2049, [] (double v) { return v; });
    // A smooth, positive curve with its knee at -60: there it gives 10 ln 2, about 6.93, far above
    // it runs close to v + 60, and far below it falls towards 0.
    const auto powerCurve = curveOf (-200.0f, 100.0f, 4097, [] (double v) { return 10.0 * std::log1p (std::exp ((v + 60.0) / 10.0)); });
    std::vector<double> outputs[2];
    for (int pairs : { 1, 2 })
    {
        SCOPED_TRACE (pairs);
        // A copy, so changing the pairs leaves the shared voicing as it is for the other tests.
        auto settings = NNTPowerVoicings::c.loop;
        settings.pairs = pairs;
        PushPullFeedbackLoop loop (settings);
        Stages reference;
        loop.setCurves (inverterCurve, powerCurve);
        reference.inverter.setTableData (inverterCurve);
        reference.powerStage.setTableData (powerCurve);
        reference.powerStage.setFixedBias (settings.fixedBias);
        reference.powerStage.setBiasRange (settings.biasRange);
        reference.powerStage.setMaxRect (settings.maxRect);
        reference.transformer.setZsZp (settings.zsZp);
        configure (loop.parts(), fs);
        configure (reference.parts(), fs);
        loop.setCorners (12865.0f, 15.39f, 16000.0f);
        reference.inverterLowPass.setFrequency (12865.0f);
        reference.powerHighPass.setFrequency (15.39f);
        reference.powerLowPass.setFrequency (16000.0f);
        calcAll (loop.parts());
        calcAll (reference.parts());
        reference.powerStage.setBias (0.3f);
        reference.powerStage.setSag (0.6f);
        loop.setBias (0.3f);
        loop.setSag (0.6f);

        const auto input = frame_test::noise (4000, 5, 20.0f);
        for (float in : input)
        {
            double x = in, y = in;
            // The callable gets the feedback values by reference and zeroes them on every sample,
            // which opens the loop; without this the plain chain below could not match it.
            loop.process ([] (auto&... f) { ((f = 0.0), ...); }, x);
            reference.inverter.process (y);
            reference.inverterLowPass.process (y);
            reference.powerHighPass.process (y);
            reference.powerStage.process (y);
            reference.powerLowPass.process (y);
            // The factor has to come before the transformer, which is not linear. Multiplying by 1
            // or 2 is exact in binary, so it adds no rounding to the exact comparison.
            y *= (double) pairs;
            reference.transformer.process (y);
            ASSERT_EQ (x, y);
            outputs[pairs - 1].push_back (x);
        }
    }
    // Below the transformer's saturation one pair gives half of two.
    double one = 0.0, two = 0.0;
    // Both runs have the same length, so the root of the energy ratio is the RMS ratio: half the
    // amplitude is a quarter of the energy, and sqrt (0.25) = 0.5. Two silent runs would give NaN,
    // which fails the check.
    for (size_t i = 0; i < outputs[0].size(); ++i)
        one += outputs[0][i] * outputs[0][i], two += outputs[1][i] * outputs[1][i];
    EXPECT_NEAR (std::sqrt (one / two), 0.5, 0.01);
}

TEST (NNTCPowerAmp, ZeroInputGivesExactZerosAtAnyBiasAndSag)
{
    const Curves curves (library);
    for (const auto& [bias, sag] : { std::pair { 0.0f, 1.0f }, std::pair { 1.0f, 0.4f }, std::pair { 0.5f, 0.0f } })
        for (int power : { 0, 3 })
        {
            auto amp = prepared (curves, 44100.0f, power, { 0.3f, 0.8f, bias, sag });
            std::vector<float> l (2048, 0.0f), r (2048, 0.0f);
            amp->process (l.data(), r.data(), (int) l.size());
            EXPECT_EQ (frame_test::peak (l), 0.0f);
            EXPECT_EQ (frame_test::peak (r), 0.0f);
        }
}

// Sag 0: the push-pull stage on the generated curve is odd at every bias.
TEST (NNTCPowerAmp, PushPullStageIsOddWithoutSag)
{
    const Curves curves (library);
    for (float bias : { 0.0f, 0.5f, 1.0f })
    {
        TubePP1SagBias stage;
        stage.setTableData (curves.power);
        stage.setFixedBias (NNTPowerVoicings::c.loop.fixedBias);
        stage.setBiasRange (NNTPowerVoicings::c.loop.biasRange);
        stage.setMaxRect (NNTPowerVoicings::c.loop.maxRect);
        stage.setBias (bias);
        stage.setSag (0.0f);
        stage.setSampleRate (48000.0f);
        stage.setOversampling (0);
        stage.calc();
        for (float v : frame_test::noise (500, 7, 40.0f))
        {
            // Both signs pass through one stage in turn, so equality also needs the first call to
            // leave nothing behind that changes the second.
            double x = v, y = -(double) v;
            stage.process (x);
            stage.process (y);
            ASSERT_EQ (x, -y) << bias << " at " << v;
        }
    }
}

// A host sample is 2^p chain passes, the first carrying 2^p times the input;
// the output is 0.038 times the first pass's result in single precision, the
// warm-up's unscaled; the feedback moves on the passes of zeros too.
TEST (NNTCPowerAmp, EachHostSampleIsItsSubSamplesWalkedOneByOne)
{
    const Curves curves (library);
    for (int power : { 0, 1, 3 })
    {
        SCOPED_TRACE (power);
        const Setting s { 0.2f, 0.9f, 0.3f, 0.7f };
        auto played = prepared (curves, 48000.0f, power, s), walked = prepared (curves, 48000.0f, power, s),
             warmed = prepared (curves, 48000.0f, power, s);
        // These two are driven below process, through processDsp and dummyProcess, so the test
        // fills their coefficients itself.
        walked->fillCoeffs();
        warmed->fillCoeffs();
        const auto input = frame_test::noise (600, 11, 3.0f);
        for (float in : input)
        {
            float out = in;
            played->process (&out, 1);
            // At power 3 the first pass carries 8 times the input and seven passes of zero follow,
            // which keeps the average over the 8 passes equal to the input.
            double first = (double) in * (double) (1 << power);
            walked->processDsp (first);
            const double feedbackAfterFirst = walked->feedbackValue (0);
            for (int k = 1; k < (1 << power); ++k)
            {
                double zero = 0.0;
                walked->processZeroDsp (zero);
            }
            double l = in, r = in;
            warmed->dummyProcess (l, r);
            // The cast comes before the multiplication: scaling in double and rounding afterwards
            // could differ in the last bit.
            ASSERT_EQ (out, (float) first * 0.038f);
            ASSERT_EQ (l, first);
            ASSERT_EQ (played->feedbackValue (0), walked->feedbackValue (0));
            // Only power 3 is checked, with seven zero passes after the first. Zero inputs are
            // left out because the feedback may then have nothing to move.
            if (power == 3 && in != 0.0f)
            {
                ASSERT_NE (walked->feedbackValue (0), feedbackAfterFirst);
            }
        }
    }
}

// The settings take turns over the rates and powers: one run per case.
TEST (NNTCPowerAmp, GeneratedCurvesOverSettingsRatesAndPowers)
{
    const Curves curves (library);
    const Setting settings[] { { 0.0f, 1.0f, 1.0f, 1.0f }, { 1.0f, 0.0f, 0.0f, 0.5f }, { 0.5f, 0.5f, 0.5f, 0.0f } };
    int turn = 0;
    // Halving the call count gives two calls in a row the same setting: calls 0 and 1 use the
    // first, 2 and 3 the second, 4 and 5 the third, and 6 starts again. Two amps built as such a
    // pair can therefore be compared.
    channel_test::expectSoundOverRatesAndPowers ([&] (float fs, int power, int)
                                                 { return prepared (curves, fs, power, settings[(turn++ / 2) % 3]); },
                                                 1, 1.0f);
    channel_test::expectSameBitsWithoutAllocating ([&] { return prepared (curves, 48000.0f, 2, { 0.4f, 0.6f, 0.3f, 0.6f }); },
                                                   1.0f);
}
} // namespace nnt_c_power_amp_test
