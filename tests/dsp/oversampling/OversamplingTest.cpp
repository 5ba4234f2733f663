#include "dsp/oversampling/OversamplingBase2.h"
#include "support/dsp/DirectFormOversampling.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace
{
// A stage with an identity chain.
struct IdentityStage : OversamplingBase2
{
    IdentityStage (int power, float rate)
    {
        setOversamplingSampleRate (rate);
        setNumOfOversampling (power);
        calcOversampling();
        recalcOversamplingCoeffs();
    }

    double step (double x)
    {
        processOversampled (x, [] (double&) {});
        return x;
    }
};

std::vector<double> impulseResponse (int power, int length)
{
    IdentityStage stage (power, 44100.0f);
    std::vector<double> out;
    for (int n = 0; n < length; ++n)
        out.push_back (stage.step (n == 0 ? 1.0 : 0.0));
    return out;
}

// Steady-state gain of the decimation filter, kept every factor-th sample,
// for a tone at `hz` running at the oversampled rate.
double decimatedGain (int power, double fs, double hz)
{
    const int factor = 1 << power;
    const auto coeffs = Oversampling::coefficientsFor (power);
    Oversampling::FilterState state;
    const double w = 2.0 * M_PI * hz / (fs * factor);
    const int settle = 3000 * factor, measure = 4000 * factor;
    double peak = 0.0;
    for (int n = 0; n < settle + measure; ++n)
    {
        const double y = Oversampling::filter (coeffs, state, std::sin (w * n));
        if (n >= settle && n % factor == 0)
            peak = std::max (peak, std::abs (y));
    }
    return peak;
}
} // namespace

TEST (Oversampling, RateCapTable)
{
    struct Case
    {
        double rate;
        int requested, expected;
    };
    const Case cases[] = {
        { 44100, 3, 3 }, { 48000, 3, 3 }, { 68099, 3, 3 }, { 68100, 3, 2 }, { 88200, 3, 2 },
        { 96000, 3, 2 }, { 96000, 2, 2 }, { 96000, 1, 1 }, { 136199, 3, 2 }, { 136200, 3, 1 },
        { 176400, 2, 1 }, { 192000, 3, 1 }, { 192000, 1, 1 }, { 272400, 1, 0 }, { 352800, 3, 0 },
        { 384000, 1, 0 }, { 384000, 0, 0 },
    };
    for (const auto& c : cases)
    {
        IdentityStage stage (c.requested, (float) c.rate);
        EXPECT_EQ (stage.getNumOfOversampling(), c.expected) << c.rate << " " << c.requested;
        EXPECT_EQ (stage.getActiveOversampling(), c.expected);
        EXPECT_FLOAT_EQ (stage.getOversampledRate(), (float) c.rate * (float) (1 << c.expected));
    }
}

TEST (Oversampling, CappedRequestIsNotRestoredWhenTheRateFalls)
{
    IdentityStage stage (3, 96000.0f);
    stage.setOversamplingSampleRate (44100.0f);
    stage.calcOversampling();
    EXPECT_EQ (stage.getNumOfOversampling(), 2);
}

TEST (Oversampling, PowerZeroLeavesSamplesUntouched)
{
    IdentityStage stage (0, 44100.0f);
    EXPECT_FALSE (stage.isOversamplingActive());
    for (double x : { 0.3, -1.7, 1e-30, 0.0 })
    {
        double y = x;
        stage.preProcessFilter (y);
        stage.postProcessFilter (y);
        EXPECT_EQ (y, x);
    }
}

TEST (Oversampling, FactorTwoImpulseResponse)
{
    const auto h = impulseResponse (1, 7);
    const double expected[] = { 0.0000, 0.0016, 0.0271, 0.1703, 0.4752, 0.5242, -0.0509 };
    for (int n = 0; n < 7; ++n)
        EXPECT_NEAR (h[(size_t) n], expected[n], 0.00005) << n;
}

TEST (Oversampling, ImpulseSumsToOneWithTheExpectedDelay)
{
    const double centres[] = { 3.9, 4.5, 5.0 };
    for (int power = 1; power <= 3; ++power)
    {
        const auto h = impulseResponse (power, 4000);
        double sum = 0.0, moment = 0.0;
        for (size_t n = 0; n < h.size(); ++n)
        {
            sum += h[n];
            moment += h[n] * (double) n;
        }
        EXPECT_NEAR (sum, 1.0, 1e-4) << power;
        EXPECT_NEAR (moment / sum, centres[power - 1], 0.1) << power;
        EXPECT_NEAR (h.back(), 0.0, 1e-12) << power;
    }
}

TEST (Oversampling, ConstantInputKeepsItsLevel)
{
    for (int power = 1; power <= 3; ++power)
    {
        IdentityStage stage (power, 48000.0f);
        double y = 0.0;
        for (int n = 0; n < 20000; ++n)
            y = stage.step (0.25);
        EXPECT_NEAR (y, 0.25, 0.25e-4) << power;
    }
}

TEST (Oversampling, PassbandIsFlatUpToPoint445)
{
    // Each filter ripples by 0.001 dB (0.05 dB for factor 8); the pair twice that.
    const double tolerance[] = { 2.4e-4, 2.4e-4, 1.2e-2 };
    for (int power = 1; power <= 3; ++power)
        for (double relative : { 0.01, 0.1, 0.25, 0.4, 0.445 })
        {
            // Amplitude by quadrature correlation over a whole number of cycles.
            IdentityStage stage (power, 48000.0f);
            const double w = 2.0 * M_PI * relative;
            const int settle = 4000, length = 20000;
            double re = 0.0, im = 0.0;
            for (int n = 0; n < settle + length; ++n)
            {
                const double y = stage.step (std::sin (w * n));
                if (n >= settle)
                {
                    re += y * std::cos (w * n);
                    im += y * std::sin (w * n);
                }
            }
            const double peak = 2.0 * std::hypot (re, im) / length;
            EXPECT_NEAR (peak, 1.0, tolerance[power - 1]) << power << " " << relative;
        }
}

TEST (Oversampling, AliasRejectionOverAStepSweep)
{
    // Tones between 0.52 fs and the oversampled Nyquist rate fold back into the
    // audio band on decimation; their level there is the alias rejection.
    const double fs = 48000.0;
    const double required[] = { 88.0, 88.0, 95.0 };
    for (int power = 1; power <= 3; ++power)
    {
        const int factor = 1 << power;
        double worst = 0.0;
        for (int step = 0; step < 120; ++step)
        {
            const double hz = fs * (0.52 + (factor * 0.5 - 0.52) * step / 119.0);
            worst = std::max (worst, decimatedGain (power, fs, hz));
        }
        const double rejection = -20.0 * std::log10 (worst);
        std::printf ("[ alias    ] factor %d: worst alias from 0.52 fs up: -%.1f dB\n", factor, rejection);
        EXPECT_GT (rejection, required[power - 1]) << factor;
    }
}

TEST (Oversampling, AlignmentMatchesAnIdentityStageSampleForSample)
{
    for (int power = 1; power <= 3; ++power)
    {
        IdentityStage stage (power, 44100.0f), right (power, 44100.0f);
        OversamplingAlignment mono, stereo;
        for (auto* a : { &mono, &stereo })
        {
            a->setSampleRate (44100.0f);
            a->setOversampling (power);
            a->resetBuffer();
            a->calc();
        }
        std::vector<float> block (256), l (256), r (256);
        for (size_t n = 0; n < block.size(); ++n)
        {
            block[n] = l[n] = (float) std::sin (0.37 * (double) n) * 0.8f;
            r[n] = (float) ((n * 7919) % 101) / 101.0f - 0.5f;
        }
        std::vector<float> expectedL (block), expectedR (r);
        for (size_t n = 0; n < block.size(); ++n)
        {
            expectedL[n] = (float) stage.step (block[n]);
            expectedR[n] = (float) right.step (r[n]);
        }
        mono.process (block.data(), (int) block.size());
        stereo.process (l.data(), r.data(), (int) l.size());
        for (size_t n = 0; n < block.size(); ++n)
        {
            ASSERT_EQ (block[n], expectedL[n]) << power << " " << n;
            ASSERT_EQ (l[n], expectedL[n]);
            ASSERT_EQ (r[n], expectedR[n]);
        }
    }
}

TEST (Oversampling, AlignmentIsSilentAfterResetUntilCalc)
{
    OversamplingAlignment a;
    a.setSampleRate (48000.0f);
    a.setOversampling (2);
    a.calc();
    a.reset();
    std::vector<float> block (64, 0.5f);
    a.process (block.data(), 64);
    for (float v : block)
        EXPECT_EQ (v, 0.0f);

    a.calc();
    for (int i = 0; i < 100; ++i)
    {
        std::fill (block.begin(), block.end(), 0.5f);
        a.process (block.data(), 64);
    }
    EXPECT_NEAR (block.back(), 0.5f, 1e-5f);
}

TEST (Oversampling, AlignmentCapsWithoutChangingItsRequest)
{
    OversamplingAlignment a;
    a.setSampleRate (192000.0f);
    a.setOversampling (3);
    a.calc();
    EXPECT_EQ (a.getActiveOversampling(), 1);
    a.setSampleRate (48000.0f);
    a.calc();
    EXPECT_EQ (a.getActiveOversampling(), 3);
    a.setSampleRate (384000.0f);
    a.calc();
    EXPECT_EQ (a.getActiveOversampling(), 0);
    std::vector<float> block { 0.1f, -0.2f, 0.3f };
    a.process (block.data(), 3);
    EXPECT_EQ (block[1], -0.2f);
}

TEST (Oversampling, SectionsMatchTheQuadPrecisionDirectForm)
{
    // The filters' defining direct forms, run in quad precision, are the
    // reference; the sections in double stay within a few hundred double
    // roundings of it at every factor, where the direct form in double
    // missed it by 4e-8 at x4 and 3e-4 at x8 (its clustered poles).
    const double tolerance[] = { 2e-13, 5e-13, 1e-12 };
    for (int power = 1; power <= 3; ++power)
    {
        IdentityStage stage (power, 48000.0f);
        DirectFormOversampling::UpDown<__float128> reference (power);
        double worst = 0.0;
        for (int n = 0; n < 3000; ++n)
        {
            const double x = 0.5 * std::sin (2.0 * M_PI * 997.0 * n / 48000.0);
            worst = std::max (worst, std::abs (stage.step (x) - (double) reference.step ((__float128) x)));
        }
        std::printf ("[ accuracy ] factor %d: largest difference from the quad-precision direct form %.2g\n",
                     1 << power, worst);
        EXPECT_LT (worst, tolerance[power - 1]) << power;
    }
}

namespace
{
// An identity stage that also walks blocks in runs, with a chain that keeps
// a memory per channel, so that every sub-sample must reach it in order.
struct BlockStage : IdentityStage
{
    using IdentityStage::IdentityStage;

    struct Run
    {
        double v[256];
        int n = 0;
    } runs[2];

    struct Memory
    {
        double state = 0.0;
        void operator() (double& v)
        {
            state = dsp::denormalGuard (0.4 * state + v);
            v = std::tanh (state);
        }
    } memory[2];

    void block (float* x, int n)
    {
        processOversampledBlock (
            runs, n, 1.0f, [this] (Run& r)
            {
                for (int i = 0; i < r.n; ++i)
                    memory[0] (r.v[i]);
            },
            x);
    }
    void block (float* left, float* right, int n)
    {
        processOversampledBlock (
            runs, n, 1.0f, [this] (Run& l, Run& r)
            {
                for (int i = 0; i < l.n; ++i)
                {
                    memory[0] (l.v[i]);
                    memory[1] (r.v[i]);
                }
            },
            left, right);
    }
    float sample (float x)
    {
        double v = x;
        processOversampled (v, memory[0]);
        return (float) v;
    }

    const Oversampling::PairFilterState& interpolationState() const { return interpolation; }
    const Oversampling::PairFilterState& decimationState() const { return decimation; }
};

std::vector<float> signal (int n, unsigned seed)
{
    std::vector<float> x ((size_t) n);
    unsigned state = seed;
    for (auto& v : x)
    {
        state = state * 1664525u + 1013904223u;
        v = (float) ((double) (state >> 8) / 16777216.0 - 0.5) * 1.6f;
    }
    return x;
}
} // namespace

TEST (Oversampling, BlocksGiveTheHostSampleWalkBitForBit)
{
    // One channel pairs a run's decimation with the next run's interpolation
    // and runs the first and last runs of a block alone; two channels run
    // side by side. Blocks longer and shorter than a run, and enough of them
    // to pass several flushes; both walks in their portable versions and in
    // their AVX ones (where the processor has it).
    constexpr int length = 5000;
    for (bool wide : { false, true })
    {
        Oversampling::allowWideVectors (wide);
        for (int power = 1; power <= 3; ++power)
            for (int block : { 1, 3, 37, 256, 1000, 4096 })
            {
                const auto left = signal (length, 1), right = signal (length, 2);
                BlockStage mono (power, 48000.0f), stereo (power, 48000.0f);
                BlockStage expectedLeft (power, 48000.0f), expectedRight (power, 48000.0f);
                auto m = left, l = left, r = right;
                for (int start = 0; start < length; start += block)
                {
                    const int n = std::min (block, length - start);
                    mono.block (m.data() + start, n);
                    stereo.block (l.data() + start, r.data() + start, n);
                }
                for (size_t i = 0; i < left.size(); ++i)
                {
                    const float a = expectedLeft.sample (left[i]), b = expectedRight.sample (right[i]);
                    const auto where = [&]
                    {
                        return ::testing::Message() << (wide ? "wide" : "portable") << " x" << (1 << power)
                                                    << " block " << block << " sample " << i;
                    };
                    ASSERT_EQ (m[i], a) << where();
                    ASSERT_EQ (l[i], a) << where();
                    ASSERT_EQ (r[i], b) << where();
                }
            }
    }
    Oversampling::allowWideVectors (true);
}

TEST (Oversampling, SilenceAfterASignalStaysNormalAndEndsInZeros)
{
    // The stored values are flushed only every few hundred steps: through a
    // long silence no value may become subnormal on the way down, and the
    // filters must come to rest at exact zeros.
    const auto isSubnormal = [] (const Oversampling::PairFilterState& s)
    {
        for (const auto& row : s.row)
            for (const auto& v : row)
                for (int lane = 0; lane < 2; ++lane)
                    if (std::fpclassify (v[lane]) == FP_SUBNORMAL)
                        return true;
        return false;
    };
    const auto atRest = [] (const Oversampling::PairFilterState& s)
    {
        for (const auto& row : s.row)
            for (const auto& v : row)
                if (v[0] != 0.0 || v[1] != 0.0)
                    return false;
        return true;
    };
    // Both walks in their portable versions and their AVX ones.
    for (bool wide : { false, true })
    {
        Oversampling::allowWideVectors (wide);
        for (int power = 1; power <= 3; ++power)
            for (int channels : { 1, 2 })
            {
                BlockStage stage (power, 48000.0f);
                auto l = signal (512, 3), r = signal (512, 4);
                bool resting = false;
                for (int b = 0; b < 400 && ! resting; ++b)
                {
                    if (channels == 1)
                        stage.block (l.data(), 512);
                    else
                        stage.block (l.data(), r.data(), 512);
                    ASSERT_FALSE (isSubnormal (stage.interpolationState())) << power << " block " << b;
                    ASSERT_FALSE (isSubnormal (stage.decimationState())) << power << " block " << b;
                    for (size_t i = 0; i < l.size(); ++i)
                        ASSERT_FALSE (std::fpclassify (l[i]) == FP_SUBNORMAL || std::fpclassify (r[i]) == FP_SUBNORMAL);
                    resting = atRest (stage.interpolationState()) && atRest (stage.decimationState());
                    std::fill (l.begin(), l.end(), 0.0f);
                    std::fill (r.begin(), r.end(), 0.0f);
                }
                ASSERT_TRUE (resting) << "x" << (1 << power) << ", " << channels << " channels, wide " << wide;
                // At rest, silence in gives exact silence out.
                stage.block (l.data(), r.data(), 512);
                EXPECT_TRUE (std::all_of (l.begin(), l.end(), [] (float v) { return v == 0.0f; }));
                EXPECT_TRUE (std::all_of (r.begin(), r.end(), [] (float v) { return v == 0.0f; }));
            }
    }
    Oversampling::allowWideVectors (true);
}
