#include "dsp/nonlinear/TransformerSS.h"
#include "dsp/nonlinear/TubePP1SagBias.h"

#include "Fixtures.h"

#include "support/dsp/TransformerResponse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <utility>
#include <vector>

namespace
{
// A class-AB-like tube curve: nothing below -30, growing as v^1.5 above.
struct PowerCurve
{
    std::vector<float> samples;
    PowerCurve()
    {
        for (int i = 0; i <= 400; ++i)
        {
            const double v = -200.0 + i;
            samples.push_back ((float) std::pow (std::max (0.0, v + 30.0), 1.5) * 0.01f);
        }
    }
    double at (double v) const
    {
        Tube1TableReader r;
        r.setMeta (-200.0f, 200.0f, 401);
        r.setTable (samples.data());
        r.process (v);
        return v;
    }
};

void prepare (TubePP1SagBias& stage, const PowerCurve& curve, float rate = 48000.0f)
{
    stage.setMeta (-200.0f, 200.0f, 401);
    stage.setTable (curve.samples.data());
    stage.setSampleRate (rate);
    stage.setOversampling (0);
    stage.calc();
}

double run (TubePP1SagBias& stage, double x)
{
    stage.process (x);
    return x;
}

// Steady gain of the transformer for a sine at `hz`, by quadrature correlation.
double transformerGain (TransformerSS& t, double rate, double hz, double amplitude)
{
    const double w = 2.0 * M_PI * hz / rate;
    const int settle = (int) (rate * 0.5), length = (int) rate / 10;
    double re = 0.0, im = 0.0;
    for (int n = 0; n < settle + length; ++n)
    {
        double x = amplitude * std::sin (w * n);
        t.process (x);
        if (n >= settle)
        {
            re += x * std::cos (w * n);
            im += x * std::sin (w * n);
        }
    }
    return 2.0 * std::hypot (re, im) / length / amplitude;
}

double analyticGain (double rate, int curveIndex, double hz)
{
    return std::abs (transformer_response::smallSignal (rate, curveIndex, hz));
}

void prepare (TransformerSS& t, float rate, int power)
{
    t.setSampleRate (rate);
    t.setOversampling (power);
    t.calc();
    t.resetBuffer();
}
} // namespace

TEST (PushPull, CentredStageIsTheDifferenceOfTwoHalves)
{
    PowerCurve curve;
    TubePP1SagBias stage;
    prepare (stage, curve);
    for (double x : { 0.0, 3.0, -7.5, 25.0, 150.0 })
    {
        EXPECT_NEAR (run (stage, x), curve.at (x) - curve.at (-x), 1e-9) << x;
        EXPECT_NEAR (run (stage, -x), -run (stage, x), 1e-9) << x;
    }
}

TEST (PushPull, BiasShiftsBothHalves)
{
    PowerCurve curve;
    struct Case
    {
        float bias, range;
        double shift;
    };
    for (const Case c : { Case { 0.0f, 80.0f, -40.0 }, Case { 1.0f, 80.0f, 40.0 }, Case { 0.25f, 40.0f, -10.0 } })
    {
        TubePP1SagBias stage;
        stage.setBias (c.bias);
        stage.setBiasRange (c.range);
        stage.setFixedBias (2.0f);
        prepare (stage, curve);
        const double k = c.shift + 2.0;
        for (double x : { 0.0, 5.0, -20.0 })
            EXPECT_NEAR (run (stage, x), curve.at (k + x) - curve.at (k - x), 1e-9) << c.bias << " " << x;
    }
}

// While the stage plays, a new bias or fixed bias glides to its operating
// point over 10 ms (480 sub-samples at 48 kHz) in equal steps, and lands on
// it exactly.
TEST (PushPull, ANewBiasGlidesWhilePlaying)
{
    PowerCurve curve;
    TubePP1SagBias stage;
    stage.setBias (0.0f);
    prepare (stage, curve);
    stage.setBias (1.0f);
    stage.setFixedBias (8.0f);
    EXPECT_EQ (stage.getBiasOffset(), 40.0f) << "the settings";
    EXPECT_EQ (stage.getFixedBias(), 8.0f);
    for (int step = 1; step <= 480; ++step)
    {
        const double k = -40.0 + 88.0 * step / 480.0;
        ASSERT_NEAR (run (stage, 1.0), curve.at (k + 1.0) - curve.at (k - 1.0), 1e-3) << step;
    }
    EXPECT_NEAR (run (stage, 1.0), curve.at (49.0) - curve.at (47.0), 1e-9);
}

TEST (PushPull, SagDetectorIsIdleWithoutSagAndCappedWithIt)
{
    PowerCurve curve;
    TubePP1SagBias still, sagging;
    prepare (still, curve);
    prepare (sagging, curve);
    sagging.setSag (1.0f);
    const double probe = 4.0;
    const double before = run (still, probe);
    for (int n = 0; n < 48000 * 2; ++n)
    {
        run (still, 1000.0);
        run (sagging, 1000.0);
    }
    EXPECT_EQ (run (still, probe), before);
    // The rectified level is held to 50: two seconds of a constant input
    // settle the operating point there.
    EXPECT_NEAR (run (sagging, 1000.0), curve.at (1000.0 + 50.0) - curve.at (50.0 - 1000.0), 1e-3);
    EXPECT_NEAR (run (sagging, 1000.0), curve.at (200.0) - curve.at (-200.0), 1e-3);
}

TEST (PushPull, TwoDimensionalStageFollowsTheRateAndKeepsChannelsApart)
{
    const juce::File fixtures (QORBIT_CURVE_FIXTURES);
    Tube2TableDataPCA data;
    ASSERT_TRUE (data.load (fixtures, "SmallPca"));
    TubePP2PCASagBias stereo, mono;
    for (auto* s : { &stereo, &mono })
    {
        s->setTableData (data);
        s->setSampleRate (48000.0f);
        s->setOversampling (3);
        s->calc();
        s->setSag (0.5f);
    }
    EXPECT_FLOAT_EQ (stereo.getEffectiveRate(), 384000.0f);
    EXPECT_EQ (stereo.getRateIndex(), 7);
    for (int n = 0; n < 2000; ++n)
    {
        double left = 3.0 * std::sin (0.01 * n), right = 0.3 * std::cos (0.002 * n), alone = right;
        stereo.process (left, right);
        mono.process (alone);
        ASSERT_EQ (right, alone) << n;
        ASSERT_TRUE (std::isfinite (left));
    }
    stereo.reset();
    double x = 0.0, y = 0.0;
    stereo.process (x, y);
    mono.reset();
    double z = 0.0;
    mono.process (z);
    EXPECT_EQ (x, z);
}

TEST (Transformer, CurvesAreOddIncreasingAndKeepTheirAnchors)
{
    for (int r = 0; r < TransformerCurves::rates; ++r)
    {
        const double* c = TransformerCurves::curve (r);
        for (int i = 0; i < TransformerCurves::length; ++i)
        {
            ASSERT_EQ (c[i], -c[TransformerCurves::length - 1 - i]) << r << " " << i;
            if (i > 0)
            {
                ASSERT_GT (c[i], c[i - 1]) << r << " " << i;
            }
        }
        EXPECT_NEAR (c[2047], 1.305, 0.005);
        // Nearly straight through the middle: slope about 0.00147 per entry.
        EXPECT_NEAR ((c[1100] - c[948]) / 152.0, 0.00147, 0.00003);
    }
    EXPECT_EQ (TransformerCurves::curve (0)[1280], 0.37649292);
    EXPECT_EQ (TransformerCurves::curve (5)[1950], 1.30439269);
    EXPECT_EQ (TransformerCurves::curve (7)[1024], 0.000721812851);
}

TEST (Transformer, PassesALowSineAtUnityGainAtEveryRate)
{
    struct Case
    {
        float host;
        int power;
        int index;
    };
    const Case cases[] = { { 44100, 0, 0 }, { 48000, 0, 1 }, { 44100, 1, 2 }, { 48000, 1, 3 }, { 44100, 2, 4 },
                           { 96000, 1, 5 }, { 44100, 3, 6 }, { 96000, 2, 7 } };
    for (const auto& c : cases)
    {
        TransformerSS t;
        prepare (t, c.host, c.power);
        ASSERT_EQ (t.getCurveIndex(), c.index);
        const double rate = t.getEffectiveRate();
        const double gain = transformerGain (t, rate, 1000.0, 0.1);
        std::printf ("[ gain     ] %.0f Hz: 1 kHz at 0.1 passes with gain %.5f\n", rate, gain);
        EXPECT_NEAR (gain, analyticGain (rate, c.index, 1000.0), 1e-4) << rate;
        // The anchor rows fix the centre slope: the gain stays within about
        // 0.2 % of 1 (0.19 % at 44.1 kHz up to 0.21 % at 384 kHz).
        EXPECT_NEAR (gain, 1.0, c.index < 2 ? 0.002 : 0.0022) << rate;
    }
}

TEST (Transformer, ConstantInputDecaysAndLoudLowNotesClip)
{
    // At low level the flux stays on the centre segment, where the leak gives
    // a time constant of about 50 ms. (Further out the anchors make the curve
    // a little flatter and the decay faster.)
    // The time constant is kept at rates between and below the curves' own.
    for (float rate : { 44100.0f, 8000.0f, 32000.0f, 60000.0f })
    {
        TransformerSS t;
        prepare (t, rate, 0);
        double first = 0.001;
        t.process (first);
        double y = 0.0;
        for (int n = 1; n <= (int) std::lround (0.05 * (double) rate); ++n)
        {
            y = 0.001;
            t.process (y);
        }
        EXPECT_NEAR (y / first, std::exp (-1.0), 0.01) << rate;
    }

    // A loud 40 Hz sine drives the flux into the flat ends: far less output
    // than the linear response would give.
    const auto rmsRatio = [] (double amplitude) {
        TransformerSS loud;
        prepare (loud, 44100.0f, 0);
        double in = 0.0, out = 0.0;
        for (int n = 0; n < 44100; ++n)
        {
            const double x = amplitude * std::sin (2.0 * M_PI * 40.0 * n / 44100.0);
            double v = x;
            loud.process (v);
            EXPECT_TRUE (std::isfinite (v));
            if (n > 22050)
            {
                in += x * x;
                out += v * v;
            }
        }
        return std::sqrt (out / in);
    };
    const double quiet = rmsRatio (0.1), loud = rmsRatio (400.0);
    EXPECT_NEAR (quiet, analyticGain (44100.0, 0, 40.0), 0.01);
    EXPECT_LT (loud, 0.5 * quiet);
}

// A loud low passage drives the core into saturation; once it has passed, a
// tone plays as it does from rest. (The curve bowing above its centre line
// near the bend held the flux there for good at 88.2 kHz and up.)
TEST (Transformer, LoudLowPassageLeavesNoFluxBehind)
{
    const std::pair<float, int> rates[] = { { 44100.0f, 0 }, { 48000.0f, 0 }, { 44100.0f, 1 }, { 48000.0f, 1 },
                                            { 44100.0f, 2 }, { 48000.0f, 2 }, { 44100.0f, 3 }, { 48000.0f, 3 } };
    for (const auto& [host, power] : rates)
    {
        TransformerSS rested, pushed;
        prepare (rested, host, power);
        prepare (pushed, host, power);
        const double rate = pushed.getEffectiveRate();
        for (int n = 0; n < (int) (0.02 * rate); ++n)
        {
            double x = 370.0 * std::sin (2.0 * M_PI * 1000.0 * n / rate) - 30.0;
            pushed.process (x);
        }
        const double expected = transformerGain (rested, rate, 1000.0, 370.0);
        EXPECT_NEAR (transformerGain (pushed, rate, 1000.0, 370.0), expected, 0.01 * expected) << rate;
    }
}

TEST (Transformer, RateRuleSelectsCurveAndNormaliser)
{
    TransformerSS t;
    EXPECT_EQ (t.getCurveIndex(), 0);
    EXPECT_EQ (t.getNormaliser(), 132863.0);
    // 48 kHz at x8 runs at 384 kHz.
    prepare (t, 48000.0f, 3);
    EXPECT_FLOAT_EQ (t.getEffectiveRate(), 384000.0f);
    EXPECT_EQ (t.getCurveIndex(), 7);
    EXPECT_EQ (t.getNormaliser(), 1137182.0);
    prepare (t, 96000.0f, 1);
    EXPECT_EQ (t.getNormaliser(), 569909.0);

    // 200 kHz takes the nearest curve (192 kHz) with the normaliser scaled to
    // its rate, and passes sound at unity gain instead of latching.
    for (float rate : { 200000.0f, 44800.0f, 50000.0f })
    {
        prepare (t, rate, 0);
        const int nearest = rate > 100000.0f ? 5 : (rate < 46000.0f ? 0 : 1);
        EXPECT_EQ (t.getCurveIndex(), nearest) << rate;
        const double gain = transformerGain (t, rate, 1000.0, 0.1);
        EXPECT_NEAR (gain, analyticGain (rate, nearest, 1000.0), 1e-4) << rate;
        EXPECT_NEAR (gain, 1.0, 0.0025) << rate;
    }

    double left = 0.5, right = 0.0;
    t.process (left, right);
    EXPECT_EQ (right, 0.0);
}
