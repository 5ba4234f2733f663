/*
 * Checks the Tessary power amp with identity tables in place of its tube curves, so that the
 * expected results follow from arithmetic alone. Each test loads the tables, and prepare hands
 * them to an amp, sets its rate and knobs and rebuilds it at an oversampling power. Where audio is
 * needed, the amp is then driven sample by sample through dummyProcess or in blocks through
 * process, both of which overwrite their input.
 */
#include "modules/amps/tessary/TessaryPowerAmps.h"

#include "../AmpTestSupport.h"

#include <gtest/gtest.h>

namespace tessary_power_amp_test
{
namespace
{
struct IdentityCurves
{
    Tube1TableData fourth, power;
    IdentityCurves()
    {
        // EXPECT rather than ASSERT, which returns and so cannot stand in a constructor: a failed
        // load marks the test as failed but lets it run on.
        EXPECT_TRUE (fourth.load (amp_test::identity, "TSY0TI"));
        EXPECT_TRUE (power.load (amp_test::identity, "TSY0TP"));
    }
};

// The power is an exponent, 2 asking for x4, and only a request: a high host rate lowers it. The
// rebuild comes last, once curves, rate and knobs are in place.
template <class PowerAmp>
void prepare (PowerAmp& amp, const IdentityCurves& curves, float fs, int power)
{
    amp.setCurves (curves.fourth, curves.power);
    amp.setSampleRate (fs);
    amp.setPresence (0.7f);
    amp.setBias (0.5f);
    amp.setSag (0.0f);
    amp.forceCalcParams();
    amp.rebuildAt (power);
}

std::vector<double> respond (TessaryPowerAmp& amp, const std::vector<double>& x)
{
    // The linearity test compares three runs of one amp, so each must start from the same state; a
    // tail left by one run would add to the next and break superposition.
    amp.resetBuffer();
    std::vector<double> y (x.size());
    for (size_t i = 0; i < x.size(); ++i)
    {
        double l = x[i], r = -x[i];
        amp.dummyProcess (l, r);
        y[i] = l;
    }
    return y;
}

std::vector<double> signal (unsigned seed, int n)
{
    std::mt19937 rng (seed);
    std::uniform_real_distribution<double> d (-3.0, 3.0);
    std::vector<double> x ((size_t) n);
    for (auto& v : x)
        v = d (rng);
    return x;
}
} // namespace

// With identity curves the whole loop is linear: superposition holds to
// rounding (to 1e-9 at the host rate; the 14th-order oversampling filters
// round to about 1e-7 of the signal).
TEST (TessaryPowerAmp, IsLinearWithIdentityCurves)
{
    IdentityCurves curves;
    for (const auto& constants : { TessaryPowerAmps::aClean, TessaryPowerAmps::bDrive, TessaryPowerAmps::cClean })
        for (int power : { 0, 2 })
        {
            TessaryPowerAmp amp (constants);
            prepare (amp, curves, 48000.0f, power);
            const auto x1 = signal (1, 4000), x2 = signal (2, 4000);
            std::vector<double> mix (x1.size());
            for (size_t i = 0; i < mix.size(); ++i)
                mix[i] = 0.75 * x1[i] - 1.5 * x2[i];
            const auto y1 = respond (amp, x1), y2 = respond (amp, x2), y = respond (amp, mix);
            double scale = 0.0, error = 0.0;
            for (size_t i = 0; i < y.size(); ++i)
            {
                scale = std::max (scale, std::abs (y[i]));
                error = std::max (error, std::abs (y[i] - (0.75 * y1[i] - 1.5 * y2[i])));
            }
            // Shows that signal gets through, so that an error relative to the peak means
            // something.
            EXPECT_GT (scale, 0.1);
            EXPECT_LT (error, (power == 0 ? 1e-9 : 1e-6) * scale) << power;
        }
}

// The push-pull stage over an identity curve gives 2x whatever the operating
// point: Bias and Sag then change nothing beyond the rounding of x + k.
TEST (TessaryPowerAmp, BiasAndSagChangeNoOutputBitWithIdentityCurves)
{
    IdentityCurves curves;
    // Each render uses a fresh amp and turns the knobs after the rebuild. The result holds the
    // left channel, then the right, so index 2000 is the first right sample.
    auto render = [&] (float bias, float sag) {
        TessaryPowerAmp amp (TessaryPowerAmps::aDrive);
        prepare (amp, curves, 44100.0f, 1);
        amp.setBias (bias);
        amp.setSag (sag);
        auto left = amp_test::sine (2000, 220.0, 44100.0, 0.8);
        auto right = amp_test::sine (2000, 330.0, 44100.0, 0.8);
        amp.process (left.data(), right.data(), (int) left.size());
        left.insert (left.end(), right.begin(), right.end());
        return left;
    };
    const auto reference = render (0.5f, 0.0f);
    const float scale = amp_test::peak (reference);
    ASSERT_GT (scale, 0.0f);
    for (auto [bias, sag] : { std::pair { 0.0f, 0.0f }, std::pair { 1.0f, 1.0f }, std::pair { 0.5f, 1.0f } })
    {
        const auto out = render (bias, sag);
        for (size_t i = 0; i < out.size(); ++i)
            ASSERT_NEAR (out[i], reference[i], 1e-6f * scale) << bias << " " << sag << " " << i;
    }
}

TEST (TessaryPowerAmp, OversamplingIsCappedByTheHostRate)
{
    IdentityCurves curves;
    struct Case
    {
        float rate;
        int requested, active;
    };
    // In these rows the active power is the largest one, up to the request, that keeps the
    // oversampled rate under 544800 Hz: 68000 * 8 = 544000 stays at x8, while 68100 * 8 = 544800
    // drops to x4.
    for (const auto& c : { Case { 44100.0f, 3, 3 }, Case { 68000.0f, 3, 3 }, Case { 68100.0f, 3, 2 }, Case { 96000.0f, 3, 2 },
                           Case { 136200.0f, 3, 1 }, Case { 192000.0f, 2, 1 }, Case { 272400.0f, 1, 0 },
                           Case { 8000.0f, 3, 3 } })
    {
        TessaryPowerAmp amp (TessaryPowerAmps::cDrive);
        prepare (amp, curves, c.rate, c.requested);
        EXPECT_EQ (amp.getActiveOversampling(), c.active) << c.rate;
        EXPECT_EQ (amp.getOversampledRate(), c.rate * (float) (1 << c.active));
    }
}

// Without oversampling each output sample is the chain's result times the
// output gain, in single precision; the warm-up step leaves the gain out.
TEST (TessaryPowerAmp, BlockOutputIsTheChainTimesTheOutputGain)
{
    IdentityCurves curves;
    TessaryPowerAmp block (TessaryPowerAmps::bClean), step (TessaryPowerAmps::bClean);
    prepare (block, curves, 48000.0f, 0);
    prepare (step, curves, 48000.0f, 0);
    auto left = amp_test::sine (500, 100.0, 48000.0, 2.0);
    auto right = left;
    block.process (left.data(), right.data(), (int) left.size());
    for (size_t i = 0; i < left.size(); ++i)
    {
        // The input is generated again because process has overwritten left with the output.
        double l = (double) amp_test::sine (500, 100.0, 48000.0, 2.0)[i], r = l;
        step.dummyProcess (l, r);
        // The cast comes before the gain: multiplying in double and rounding once could differ in
        // the last bit.
        ASSERT_EQ (left[i], (float) l * TessaryPowerAmps::bClean.outputGain);
    }
}
} // namespace tessary_power_amp_test
