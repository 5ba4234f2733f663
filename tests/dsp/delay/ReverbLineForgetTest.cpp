// The reverb lines' clear for the audio thread: it zeroes nothing, and a
// forgotten line plays on exactly as a cleared one, taps included, also
// after its write index wraps.
#include "dsp/core/StereoPair.h"
#include "dsp/delay/DelayLineS.h"

#include <gtest/gtest.h>

#include <cmath>
#include <type_traits>
#include <vector>

namespace reverb_line_forget_test
{
namespace
{
double sample (int i, int seed)
{
    return std::sin (0.37 * (double) i + (double) seed) + 0.25 * std::cos (1.91 * (double) i * (double) seed);
}

float modulation (int i)
{
    return 0.5f + 0.5f * std::sin (0.01f * (float) i);
}

// One line kind: one sample through it (mono, or both channels in a pair;
// unchecked: the reads that skip the forget check) and, for the plain line,
// every tap.
struct Plain
{
    DelayLineS line;
    void set (int n) { line.setDelay (n); }
    double step (double x, int) { line.process (x); return x; }
    dsp::Pair step (dsp::Pair x, int) { line.process (x); return x; }
    double unchecked (double x, int) { line.step<false> (x); return x; }
    dsp::Pair unchecked (dsp::Pair x, int) { line.step<false> (x); return x; }
};

struct Allpass
{
    DelayingAllpassFilterS line;
    void set (int n)
    {
        line.setDelay (n);
        line.setFeedback (0.6f);
    }
    double step (double x, int) { line.process (x); return x; }
    dsp::Pair step (dsp::Pair x, int) { line.process (x); return x; }
    double unchecked (double x, int) { line.step<false> (x); return x; }
    dsp::Pair unchecked (dsp::Pair x, int) { line.step<false> (x); return x; }
};

struct Modulated
{
    ModDelayingAllpassFilterS line;
    void set (int n)
    {
        line.setDelay (n, n / 3);
        line.setFeedback (0.6f);
    }
    double step (double x, int i) { line.process (x, modulation (i)); return x; }
    dsp::Pair step (dsp::Pair x, int i) { line.process (x, modulation (i)); return x; }
    double unchecked (double x, int i) { line.step<false> (x, modulation (i)); return x; }
    dsp::Pair unchecked (dsp::Pair x, int i) { line.step<false> (x, modulation (i)); return x; }
};

// A line that ran `before` samples, then forgot, against a twin cleared in
// full, over three lengths of new input: the same output sample for sample.
// It forgets until n writes have followed; then it plays on with unchecked
// reads, still as the twin.
template <class Kind>
void expectForgettingAsClearing (int n, int before, bool pairs)
{
    SCOPED_TRACE (testing::Message() << "length " << n << ", " << before << " before, pairs " << pairs);
    Kind forgetting, cleared;
    forgetting.set (n);
    cleared.set (n);
    for (int i = 0; i < before; ++i)
    {
        if (pairs)
            forgetting.step (dsp::Pair { sample (i, 1), sample (i, 2) }, i);
        else
            forgetting.step (sample (i, 1), i);
    }
    const long long zeroed = forgetting.line.getClearedBytes();
    forgetting.line.forget();
    EXPECT_EQ (forgetting.line.getClearedBytes(), zeroed) << "nothing zeroed, whatever the length";
    cleared.line.resetBuffer();
    EXPECT_EQ (cleared.line.getClearedBytes(), 2LL * n * (long long) sizeof (double)) << "the full clear, for contrast";

    EXPECT_TRUE (forgetting.line.forgetting());
    EXPECT_FALSE (cleared.line.forgetting()) << "a full clear leaves nothing to forget";
    for (int i = 0; i < 5 * n + 5; ++i)
    {
        // From here the forgotten line has been written round: unchecked reads.
        const bool settled = i >= 3 * n + 5;
        if (! settled)
        {
            EXPECT_EQ (forgetting.line.forgetting(), i < n) << i;
        }
        if (pairs)
        {
            const dsp::Pair x { sample (i, 3), sample (i, 4) };
            const dsp::Pair a = settled ? forgetting.unchecked (x, i) : forgetting.step (x, i), b = cleared.step (x, i);
            ASSERT_EQ (a[0], b[0]) << i;
            ASSERT_EQ (a[1], b[1]) << i;
        }
        else
        {
            const double x = sample (i, 3);
            ASSERT_EQ (settled ? forgetting.unchecked (x, i) : forgetting.step (x, i), cleared.step (x, i)) << i;
        }
        if constexpr (std::is_same_v<Kind, Plain>)
            for (int k = 0; k <= n; k += 1 + n / 17)
            {
                double l2, r2;
                cleared.line.getSample (k, l2, r2);
                const dsp::Pair p = settled ? forgetting.line.template pairAt<false> (k) : forgetting.line.getPair (k);
                const double m = settled ? forgetting.line.template sampleAt<false> (k) : [&] {
                    double v;
                    forgetting.line.getSample (k, v);
                    return v;
                }();
                ASSERT_EQ (p[0], l2) << i << " tap " << k;
                ASSERT_EQ (p[1], r2) << i << " tap " << k;
                ASSERT_EQ (m, l2) << i << " tap " << k;
            }
    }
}

template <class Kind>
void expectForgettingAsClearingInEveryShape()
{
    // Lengths of one slot, a short line and a long one; histories shorter than
    // the line, a wrap, and a write index far from slot 0.
    for (int n : { 1, 7, 1000, 4099 })
        for (int before : { 3, n + 2, 5 * n / 2 })
            for (bool pairs : { false, true })
                expectForgettingAsClearing<Kind> (n, before, pairs);
}
} // namespace

TEST (ReverbLineForget, DelayLinesTapsIncludedPlayOnAsCleared)
{
    expectForgettingAsClearingInEveryShape<Plain>();
}

TEST (ReverbLineForget, AllpassesPlayOnAsCleared)
{
    expectForgettingAsClearingInEveryShape<Allpass>();
}

TEST (ReverbLineForget, ModulatedAllpassesPlayOnAsCleared)
{
    expectForgettingAsClearingInEveryShape<Modulated>();
}

// The modulated all-pass's two-channel form with a value per channel, and a
// second forget before the line has come round once.
TEST (ReverbLineForget, AForgetBeforeTheLineCameRoundForgetsAgain)
{
    ModDelayingAllpassFilterS forgetting, cleared;
    for (auto* f : { &forgetting, &cleared })
    {
        f->setDelay (101, 40);
        f->setFeedback (0.6f);
    }
    const auto feed = [] (ModDelayingAllpassFilterS& f, int from, int count) {
        for (int i = from; i < from + count; ++i)
        {
            double l = sample (i, 5), r = sample (i, 6);
            f.process (l, r, modulation (i), 1.0f - modulation (i));
        }
    };
    feed (forgetting, 0, 250);
    forgetting.forget();
    feed (forgetting, 250, 60);
    forgetting.forget();
    cleared.resetBuffer();
    for (int i = 0; i < 400; ++i)
    {
        double l1 = sample (i, 7), r1 = sample (i, 8), l2 = l1, r2 = r1;
        forgetting.process (l1, r1, modulation (i), 0.0f);
        cleared.process (l2, r2, modulation (i), 0.0f);
        ASSERT_EQ (l1, l2) << i;
        ASSERT_EQ (r1, r2) << i;
    }
}
} // namespace reverb_line_forget_test
