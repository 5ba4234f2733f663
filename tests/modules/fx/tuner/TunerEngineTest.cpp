// The tuner engine: its frames against an independent model of the input
// filters, the hand-over, the detection at every rate and the mute.
#include "TunerTestSupport.h"

#include "support/AllocationCounter.h"
#include "support/dsp/SignalChecks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

using namespace tuner_test;

namespace
{
// The first-order sections through the bilinear transform with the corner
// pre-warped (K = 2 fs, wc = K tan (pi f / fs)), written as plain recursions.
struct FirstOrder
{
    double b0, b1, a1, x1 = 0.0, y1 = 0.0;

    static FirstOrder lowPass (double f, double fs)
    {
        const double K = 2.0 * fs, wc = K * std::tan (M_PI * f / fs);
        return { wc / (K + wc), wc / (K + wc), (wc - K) / (K + wc) };
    }
    static FirstOrder highPass (double f, double fs)
    {
        const double K = 2.0 * fs, wc = K * std::tan (M_PI * f / fs);
        return { K / (K + wc), -K / (K + wc), (wc - K) / (K + wc) };
    }
    double operator() (double x)
    {
        const double y = b0 * x + b1 * x1 - a1 * y1;
        x1 = x;
        y1 = y;
        return y;
    }
};

// The analysed signal: 5 kHz low-pass, 30 Hz high-pass, twice, at the host rate.
std::vector<double> filtered (const std::vector<float>& analysed, double fs)
{
    auto lp1 = FirstOrder::lowPass (5000.0, fs), lp2 = lp1;
    auto hp1 = FirstOrder::highPass (30.0, fs), hp2 = hp1;
    std::vector<double> y (analysed.size());
    for (size_t i = 0; i < analysed.size(); ++i)
        y[i] = hp2 (lp2 (hp1 (lp1 ((double) analysed[i]))));
    return y;
}

std::vector<float> mixture (int n, double fs)
{
    std::vector<float> x ((size_t) n);
    for (int i = 0; i < n; ++i)
        x[(size_t) i] = (float) (0.3 * std::sin (2.0 * M_PI * 97.0 * i / fs) + 0.2 * std::sin (2.0 * M_PI * 3100.0 * i / fs + 1.0)
                                 + 0.1 * std::sin (2.0 * M_PI * 19.0 * i / fs));
    return x;
}

// Frame j of the reference: every d-th filtered sample from `start`.
void expectFrame (const TunerYin::Frame& frame, const std::vector<double>& reference, long start, int d)
{
    for (int j = 0; j < frame.length; ++j)
    {
        const double expected = reference[(size_t) (start + (long) d * j)];
        ASSERT_NEAR (frame.samples[j], expected, 1e-5 + 1e-5 * std::abs (expected)) << "sample " << j << " from " << start;
    }
}

void switchOn (TunerYin& t)
{
    t.setParameter (TunerYin::onParameter, 1.0f);
}
} // namespace

TEST (TunerEngine, FrameLengthAndDecimationByRate)
{
    struct Case
    {
        float rate;
        int decimation, length;
    };
    const Case cases[] = {
        { 8000.0f, 1, 640 },     { 44100.0f, 1, 3528 }, { 48000.0f, 1, 3840 },  { 50000.0f, 1, 4000 },
        { 88200.0f, 2, 3528 },   { 96000.0f, 2, 3840 }, { 176400.0f, 4, 3528 }, { 192000.0f, 4, 3840 },
        { 384000.0f, 8, 3840 },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (TunerYin::decimationFor (c.rate), c.decimation) << c.rate;
        EXPECT_EQ (TunerYin::frameLengthFor (c.rate), c.length) << c.rate;
        EXPECT_LE (TunerYin::frameLengthFor (c.rate), TunerYin::maxFrameLength);
    }
}

// Which samples a frame holds: the first N kept after the previous frame
// closed, every D-th of the filtered input; the rest of the block in which a
// frame fills is discarded. While a frame is unread newer ones are dropped.
TEST (TunerEngine, FramesAreTheFilteredInputAtTheAnalysisRate)
{
    struct Case
    {
        double rate;
        int block;
        bool stereo;
        int decimation, length;
        int blocksToFirstFrame; // the block that closes the first frame
        long secondStart;       // input index of the second frame's first sample
    };
    const Case cases[] = {
        // 3072 + 456 samples kept, 56 discarded.
        { 44100.0, 512, true, 1, 3528, 7, 3584 },
        // Eight blocks fill a frame exactly.
        { 48000.0, 480, false, 1, 3840, 8, 3840 },
        { 96000.0, 4096, false, 2, 3840, 2, 8192 },
        // A frame spans 15 360 input samples.
        { 192000.0, 1, false, 4, 3840, 15357, 15360 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.rate);
        TunerYin t;
        prepare (t, c.rate, c.block);
        switchOn (t);
        const auto x = mixture ((int) c.secondStart * 6 + 4 * c.block, c.rate);
        std::vector<float> analysed (x);
        if (c.stereo)
            for (auto& v : analysed)
                v = (v + 0.0f) * 2.0f;
        const auto reference = filtered (analysed, c.rate);

        // Each frame taken as soon as it closes.
        std::vector<int> closingBlocks;
        feed (t, x, c.block, c.stereo, [&] (int index) {
            const auto* frame = t.peekFrame();
            if (frame == nullptr)
                return;
            closingBlocks.push_back (index + 1);
            EXPECT_EQ (frame->length, c.length);
            EXPECT_EQ (frame->rate, (float) c.rate / (float) c.decimation);
            if (closingBlocks.size() <= 2)
                expectFrame (*frame, reference, closingBlocks.size() == 1 ? 0 : c.secondStart, c.decimation);
            t.getPitch();
        });
        ASSERT_GE (closingBlocks.size(), 2u);
        EXPECT_EQ (closingBlocks[0], c.blocksToFirstFrame);

        // Left unread: the first frame stays while newer ones are dropped.
        TunerYin unread;
        prepare (unread, c.rate, c.block);
        switchOn (unread);
        feed (unread, x, c.block, c.stereo, [] (int) {});
        ASSERT_NE (unread.peekFrame(), nullptr);
        expectFrame (*unread.peekFrame(), reference, 0, c.decimation);
        unread.getPitch();
        EXPECT_EQ (unread.peekFrame(), nullptr) << "frames are not queued";
    }
}

TEST (TunerEngine, PitchRequests)
{
    TunerYin t;
    prepare (t, 48000.0, 256);
    // Off: nothing is collected.
    feed (t, sine (440.0, 48000.0, 48000), 256, false, [&] (int) { EXPECT_EQ (t.peekFrame(), nullptr); });
    EXPECT_EQ (t.getPitch(), TunerYin::restartPitch);

    switchOn (t);
    // On, until a frame exists: 160.
    const auto tone = sine (220.0, 48000.0, 48000);
    std::vector<float> seen;
    feed (t, tone, 256, false, [&] (int) {
        const bool fresh = t.peekFrame() != nullptr;
        const float p = t.getPitch();
        if (fresh)
        {
            seen.push_back (p);
        }
        else if (seen.empty())
        {
            EXPECT_EQ (p, TunerYin::restartPitch);
        }
    });
    ASSERT_GE (seen.size(), 4u);
    EXPECT_NEAR (seen.back(), 220.0f, 0.5f);
    // No new frame: the same value twice.
    EXPECT_EQ (t.getPitch(), seen.back());
    EXPECT_EQ (t.getPitch(), seen.back());

    // Silence: -1 once a silent frame is analysed.
    feed (t, std::vector<float> (48000, 0.0f), 256, false, [&] (int) { t.getPitch(); });
    EXPECT_EQ (t.getPitch(), -1.0f);

    // Off and on again: the pitch shown restarts at the next block.
    t.setParameter (TunerYin::onParameter, 0.0f);
    feed (t, tone, 256, false, [] (int) {});
    switchOn (t);
    feed (t, std::vector<float> (256, 0.0f), 256, false, [] (int) {});
    EXPECT_EQ (t.getPitch(), TunerYin::restartPitch);
}

// Sines and sawtooths from a five-string bass's low B to the top of a guitar,
// at every common rate: every frame after the first within 0.3 %.
TEST (TunerEngine, AccuracyAtEveryRate)
{
    const double rates[] = { 44100.0, 48000.0, 96000.0, 192000.0 };
    const double pitches[] = { 30.87, 41.2, 82.4, 440.0, 1318.5 };
    for (double rate : rates)
        for (bool saw : { false, true })
            for (double hz : pitches)
            {
                SCOPED_TRACE (testing::Message() << rate << " Hz, " << (saw ? "sawtooth " : "sine ") << hz);
                TunerYin t;
                prepare (t, rate, 512);
                switchOn (t);
                const int n = (int) (0.4 * rate);
                const auto x = saw ? sawtooth (hz, rate, n) : sine (hz, rate, n);
                std::vector<float> found;
                feed (t, x, 512, false, [&] (int) {
                    if (t.peekFrame() != nullptr)
                        found.push_back (t.getPitch());
                });
                ASSERT_GE (found.size(), 3u);
                for (size_t i = 1; i < found.size(); ++i)
                    EXPECT_NEAR ((double) found[i] / hz, 1.0, 0.003) << "frame " << i << " gave " << found[i];
            }
}

TEST (TunerEngine, MuteAndInputModes)
{
    struct Case
    {
        bool on, muted, stereo;
        bool silenced;
    };
    const Case cases[] = {
        { false, true, false, false }, { false, true, true, false }, { true, false, true, false },
        { true, true, false, true },   { true, true, true, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "on " << c.on << ", muted " << c.muted << ", stereo " << c.stereo);
        TunerYin t;
        prepare (t, 44100.0, 64);
        t.setParameter (TunerYin::onParameter, c.on ? 1.0f : 0.0f);
        t.setParameter (TunerYin::muteParameter, c.muted ? 1.0f : 0.0f);
        const auto x = sine (440.0, 44100.0, 64);
        auto l = x, r = x;
        for (auto& v : r)
            v *= -0.5f;
        if (c.stereo)
            t.process (l.data(), r.data(), 64);
        else
            t.process (l.data(), 64);
        for (size_t i = 0; i < x.size(); ++i)
        {
            ASSERT_EQ (l[i], c.silenced ? 0.0f : x[i]) << i;
            ASSERT_EQ (r[i], c.silenced && c.stereo ? 0.0f : -0.5f * x[i]) << i;
        }
    }
}

TEST (TunerEngine, LeftOnlyStereoIsAnalysedAtTwiceItsAmplitude)
{
    TunerYin stereo, mono;
    for (auto* t : { &stereo, &mono })
    {
        prepare (*t, 44100.0, 441);
        switchOn (*t);
    }
    const auto x = sine (110.0, 44100.0, 441 * 9);
    auto doubled = x;
    for (auto& v : doubled)
        v *= 2.0f;
    feed (stereo, x, 441, true, [] (int) {});
    feed (mono, doubled, 441, false, [] (int) {});
    ASSERT_NE (stereo.peekFrame(), nullptr);
    ASSERT_NE (mono.peekFrame(), nullptr);
    for (int i = 0; i < 3528; ++i)
        ASSERT_EQ (stereo.peekFrame()->samples[i], mono.peekFrame()->samples[i]) << i;
}

TEST (TunerEngine, ParametersAndReference)
{
    TunerYin t;
    EXPECT_STREQ (t.getParameterName (0), "OnBypass");
    EXPECT_STREQ (t.getParameterName (1), "Mute");
    EXPECT_STREQ (t.getParameterName (2), "ReferenceFreq");
    EXPECT_STREQ (t.getParameterName (3), "");
    EXPECT_EQ (t.getDefaultParameter (-1), 0.0f);
    EXPECT_FALSE (t.getBypass());
    EXPECT_FLOAT_EQ (t.getReferenceFreq(), 440.0f);
    EXPECT_STREQ (ModuleTunerModel().getName(), "Tuner");

    struct Case
    {
        float value, hz, stored;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A value beyond 0..1 is kept clamped (a state holds only what a reader
    // takes); a non-finite one is refused: the reference stays.
    const Case cases[] = { { 0.4425f, 442.5f, 0.4425f }, { 0.0f, 20.0f, 0.0f }, { 1.2f, 1000.0f, 1.0f },
                           { nan, 1000.0f, 1.0f }, { -0.5f, 20.0f, 0.0f }, { 0.44f, 440.0f, 0.44f } };
    for (const auto& c : cases)
    {
        t.setParameter (TunerYin::referenceFreqParameter, c.value);
        EXPECT_FLOAT_EQ (t.getReferenceFreq(), c.hz) << c.value;
        EXPECT_EQ (t.getParameter (TunerYin::referenceFreqParameter), c.stored) << c.value;
    }
    t.setParameter (TunerYin::onParameter, 0.6f);
    EXPECT_TRUE (t.getBypass());
    t.setParameter (7, 1.0f);
    EXPECT_EQ (t.getParameter (7), 0.0f);
}

// A preparation restarts the collection at the new rate and a frame left from
// before it is dropped, not analysed.
TEST (TunerEngine, PreparationsRestartTheCollection)
{
    TunerYin t;
    prepare (t, 48000.0, 512);
    switchOn (t);
    feed (t, sine (440.0, 48000.0, 512 * 10), 512, false, [] (int) {});
    ASSERT_NE (t.peekFrame(), nullptr);
    const float before = t.getPitch();
    EXPECT_NEAR (before, 440.0f, 1.0f);

    // A frame waits; a preparation comes: the frame is dropped, not
    // analysed (it would give no pitch).
    feed (t, std::vector<float> (512 * 8, 0.0f), 512, false, [] (int) {});
    ASSERT_NE (t.peekFrame(), nullptr);
    prepare (t, 96000.0, 512);
    EXPECT_EQ (t.getPitch(), before);
    EXPECT_EQ (t.peekFrame(), nullptr);

    // A rate decrease while a frame is nearly full (3700 of 3840 kept at
    // 48 kHz, longer than a whole frame at 8 kHz): frames of the new length
    // follow, and the detector follows the rate.
    prepare (t, 48000.0, 100);
    feed (t, sine (440.0, 48000.0, 100), 100, false, [] (int) {});
    t.getPitch();
    feed (t, sine (440.0, 48000.0, 3700), 100, false, [] (int) {});
    ASSERT_EQ (t.peekFrame(), nullptr);
    prepare (t, 8000.0, 100);
    std::vector<float> found;
    feed (t, sine (196.0, 8000.0, 8000), 100, false, [&] (int) {
        if (const auto* frame = t.peekFrame())
        {
            EXPECT_EQ (frame->length, 640);
            EXPECT_EQ (frame->rate, 8000.0f);
            found.push_back (t.getPitch());
        }
    });
    ASSERT_GE (found.size(), 5u);
    EXPECT_NEAR (found.back(), 196.0f, 0.6f);
}

// Hostile rates and block sizes: nothing but clean numbers, and the audio
// thread allocates, frees and locks nothing.
TEST (TunerEngine, CleanAndRealTimeSafeAtEveryRateAndBlockSize)
{
    std::mt19937 rng (9);
    std::uniform_real_distribution<float> loud (-8.0f, 8.0f);
    for (double rate : { 8000.0, 44100.0, 192000.0, 384000.0 })
        for (int block : { 1, 4096 })
        {
            SCOPED_TRACE (testing::Message() << rate << " Hz, blocks of " << block);
            TunerYin t;
            prepare (t, rate, block);
            switchOn (t);
            std::vector<float> l ((size_t) block), r ((size_t) block);
            const long total = (long) (0.3 * rate);
            long allocations = 0, frees = 0, locks = 0;
            for (long done = 0; done < total; done += block)
            {
                for (size_t i = 0; i < l.size(); ++i)
                {
                    l[i] = loud (rng);
                    r[i] = (i % 97 == 0) ? 1e-39f : loud (rng);
                }
                if (done == total / 2)
                    prepare (t, rate * 0.5, block);
                {
                    ScopedAllocationCounter counter;
                    t.process (l.data(), r.data(), block);
                    allocations += counter.count();
                    frees += counter.frees();
                    locks += counter.locks();
                }
                if (const auto* frame = t.peekFrame())
                {
                    std::vector<float> copy (frame->samples, frame->samples + frame->length);
                    ASSERT_EQ (firstUncleanSample (copy), -1);
                    const float p = t.getPitch();
                    ASSERT_TRUE (std::isfinite (p));
                }
            }
            if (ScopedAllocationCounter::isAvailable())
            {
                EXPECT_EQ (allocations, 0);
                EXPECT_EQ (frees, 0);
                EXPECT_EQ (locks, 0);
            }
        }
}
