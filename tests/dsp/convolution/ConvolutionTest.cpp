// Numbers of the convolution engines against direct convolution. Needs no
// JUCE, so the same file also runs under the undefined-behaviour sanitizer.
#include "dsp/convolution/CabFFT.h"
#include "dsp/convolution/LongFFTConvolution.h"
#include "dsp/convolution/ZeroLatencyChain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace
{
// A fixed seed repeats the same signal on every run, so a failure can be reproduced. The draws are
// made in double and then cast, so float and double signals of one seed agree up to rounding.
template <typename T>
std::vector<T> randomSignal (size_t n, unsigned seed)
{
    std::mt19937 rng (seed);
    std::uniform_real_distribution<double> dist (-1.0, 1.0);
    std::vector<T> x (n);
    for (auto& v : x)
        v = (T) dist (rng);
    return x;
}

// A response shaped like a room: noise decaying over its length.
template <typename T>
std::vector<T> decayingResponse (size_t n, unsigned seed)
{
    auto h = randomSignal<T> (n, seed);
    // The factor falls from 1 at the first sample to about exp (-3) = 0.05 at the last; halfway it
    // is exp (-1.5) = 0.22.
    for (size_t i = 0; i < n; ++i)
        h[i] *= (T) std::exp (-3.0 * (double) i / (double) n);
    return h;
}

// y[t] = sum over j in [first, last] of h[j] x[t - j], in double.
template <typename T>
std::vector<double> directConvolution (const std::vector<T>& x, const std::vector<T>& h, size_t first, size_t last)
{
    std::vector<double> y (x.size(), 0.0);
    for (size_t t = 0; t < x.size(); ++t)
    {
        double sum = 0.0;
        // Stopping at t treats the input before the first sample as silence and keeps the unsigned
        // t - j from wrapping. With first = 2, last = 4 and t = 3 the sum is h[2] x[1] + h[3]
        // x[0]; for t below first it stays 0. last must be inside h.
        for (size_t j = first; j <= std::min (last, t); ++j)
            sum += (double) h[j] * (double) x[t - j];
        y[t] = sum;
    }
    return y;
}

// Gives a stage that is ready to process: both flushes first, then loadIR stages the response, and
// fillImpulse puts it to use. The pointer is to tap 0 of the whole response; the block size goes
// in as the offset at which the stage's own taps begin.
template <typename Stage>
std::unique_ptr<Stage> loadedStage (const std::vector<double>& h)
{
    auto stage = std::make_unique<Stage>();
    stage->flush();
    stage->flushH();
    stage->loadIR (h.data(), Stage::blockSize);
    stage->fillImpulse();
    return stage;
}

// Each call of process advances the stage, so the result is the plain response only if no earlier
// signal is left in it. A caller that measures twice has to reset in between.
template <typename Stage>
std::vector<double> impulseResponseOf (Stage& stage, size_t length)
{
    std::vector<double> y (length);
    for (size_t t = 0; t < length; ++t)
        y[t] = stage.process (t == 0 ? 1.0 : 0.0);
    return y;
}

template <typename Stage>
class ShortStageTest : public testing::Test
{
protected:
    // Exactly the taps a stage at offset B may read: a read beyond is an
    // address-sanitizer error.
    const std::vector<double> h = randomSignal<double> ((size_t) Stage::lastTap + 1, 7);
};

using ShortStages = testing::Types<CabFFT1, CabFFT2, CabFFT3, CabFFT4>;
// Every TYPED_TEST of this suite runs once for each of the four stage types.
TYPED_TEST_SUITE (ShortStageTest, ShortStages);

TYPED_TEST (ShortStageTest, ImpulseGivesZerosThenItsSpanThenZeros)
{
    constexpr int B = TypeParam::blockSize;
    auto stage = loadedStage<TypeParam> (this->h);
    // The run goes two blocks past the end of the span at 8 B, so a tap that wrapped round or came
    // out twice would show.
    const auto y = impulseResponseOf (*stage, 10 * B);
    for (int t = 0; t < 10 * B; ++t)
    {
        // Tap h[t] has to come out at time t itself: the stage keeps its place in the whole
        // response and does not start its span at 0.
        const double expected = t >= B && t < 8 * B ? this->h[(size_t) t] : 0.0;
        ASSERT_NEAR (y[(size_t) t], expected, 1e-12) << "t " << t;
    }
}

TYPED_TEST (ShortStageTest, RandomInputMatchesDirectConvolutionOverItsSpan)
{
    constexpr int B = TypeParam::blockSize;
    auto stage = loadedStage<TypeParam> (this->h);
    // The extra 17 samples make the input end inside a block for any block size that does not
    // divide 17.
    const auto x = randomSignal<double> ((size_t) 20 * B + 17, 11);
    const auto expected = directConvolution (x, this->h, (size_t) B, (size_t) 8 * B - 1);
    // The tolerance is wider than for the impulse, as each output now sums up to 7 B products and
    // their rounding errors.
    for (size_t t = 0; t < x.size(); ++t)
        ASSERT_NEAR (stage->process (x[t]), expected[t], 1e-9) << "t " << t;
}

TYPED_TEST (ShortStageTest, ResponseTakesEffectOnlyThroughFillImpulseAndSurvivesResetBuffer)
{
    constexpr int B = TypeParam::blockSize;
    auto stage = std::make_unique<TypeParam>();
    stage->flush();
    stage->flushH();
    stage->loadIR (this->h.data(), B);
    // An impulse goes in while the response is only staged, and the output must be exactly zero,
    // not just small.
    const auto staged = impulseResponseOf (*stage, 9 * B);
    EXPECT_TRUE (std::all_of (staged.begin(), staged.end(), [] (double v) { return v == 0.0; }));

    stage->fillImpulse();
    // Clears the impulse that was fed before the response was in use, so the next run starts from
    // silence.
    stage->resetBuffer();
    const auto first = impulseResponseOf (*stage, 9 * B);
    stage->resetBuffer();
    const auto again = impulseResponseOf (*stage, 9 * B);
    // Exact equality: after a reset the stage must repeat even its rounding.
    EXPECT_EQ (first, again);
    // Two silent runs would also be equal, so one tap is checked to show that the response is
    // really there.
    EXPECT_NEAR (first[(size_t) B], this->h[(size_t) B], 1e-12);

    // Unlike resetBuffer, flush takes the response away as well: a new impulse gives nothing but
    // zeros.
    stage->flush();
    const auto flushed = impulseResponseOf (*stage, 9 * B);
    EXPECT_TRUE (std::all_of (flushed.begin(), flushed.end(), [] (double v) { return v == 0.0; }));
}

// Staging and taking over are two calls, and the chain uses the response only after the second.
// Only a pointer is passed, so h must hold at least the chain's number of taps.
template <typename Chain>
std::unique_ptr<Chain> loadedChain (const std::vector<double>& h)
{
    auto chain = std::make_unique<Chain>();
    chain->stageResponse (h.data());
    chain->takeResponse();
    return chain;
}

// x is a copy that is processed in place and returned. The last block takes what is left: 1000
// samples in blocks of 333 run as 333, 333, 333 and 1.
template <typename Chain>
std::vector<double> inBlocks (Chain& chain, std::vector<double> x, int blockSize)
{
    for (size_t start = 0; start < x.size(); start += (size_t) blockSize)
        chain.process (x.data() + start, (int) std::min ((size_t) blockSize, x.size() - start));
    return x;
}

template <typename Chain>
class ChainTest : public testing::Test
{
};

using Chains = testing::Types<LowRateConvolutionChain, HighRateConvolutionChain>;
TYPED_TEST_SUITE (ChainTest, Chains);

TYPED_TEST (ChainTest, EqualsDirectConvolutionFromTheFirstSampleAtEveryBlockSize)
{
    constexpr int taps = TypeParam::taps;
    const auto h = decayingResponse<double> ((size_t) taps, 3);
    const auto x = randomSignal<double> ((size_t) 3 * taps + 123, 5);
    // The sum starts at tap 0, so a chain that delayed its output by even one sample would fail.
    const auto expected = directConvolution (x, h, 0, (size_t) taps - 1);

    for (int blockSize : { 1, 32, 128, 1000, 4096 })
    {
        // A fresh chain for each block size, so no tail of the last run reaches the next one.
        auto chain = loadedChain<TypeParam> (h);
        const auto y = inBlocks (*chain, x, blockSize);
        for (size_t t = 0; t < y.size(); ++t)
            ASSERT_NEAR (y[t], expected[t], 1e-9) << "block size " << blockSize << ", t " << t;
    }
}

TYPED_TEST (ChainTest, ResetBufferEndsTheTailAndKeepsTheResponse)
{
    const auto h = decayingResponse<double> ((size_t) TypeParam::taps, 9);
    auto chain = loadedChain<TypeParam> (h);
    // Fills the history with a constant signal. Without the reset below, its tail would add to the
    // impulse response that is compared.
    for (int t = 0; t < 777; ++t)
        chain->process (1.0);
    chain->resetBuffer();
    for (size_t t = 0; t < h.size(); ++t)
        ASSERT_NEAR (chain->process (t == 0 ? 1.0 : 0.0), h[t], 1e-12) << "t " << t;
}

TYPED_TEST (ChainTest, BlocksGiveTheSamplesOfSingleCallsToTheBit)
{
    // Odd sizes leave a sample after the pairs; the signal runs past several
    // moves of the history to the front of its buffer.
    const auto h = decayingResponse<double> ((size_t) TypeParam::taps, 21);
    const auto x = randomSignal<double> ((size_t) 9 * TypeParam::directTaps + 2 * TypeParam::taps + 5, 22);
    auto single = loadedChain<TypeParam> (h);
    auto expected = x;
    // The reference is the same kind of chain fed sample by sample, not direct convolution, whose
    // different order of sums would round differently and rule out an exact comparison.
    for (auto& v : expected)
        v = single->process (v);

    for (int blockSize : { 1, 2, 3, 63, 64, 333, 1024 })
    {
        auto chain = loadedChain<TypeParam> (h);
        const auto y = inBlocks (*chain, x, blockSize);
        // Exact on purpose: a block path that adds the same products in another order could fail
        // here and still pass a tolerance.
        for (size_t t = 0; t < y.size(); ++t)
            ASSERT_EQ (y[t], expected[t]) << "block size " << blockSize << ", t " << t;
    }
}

TYPED_TEST (ChainTest, AChainThatTakesOverAnothersSignalContinuesItsOutputToTheBit)
{
    const auto h = decayingResponse<double> ((size_t) TypeParam::taps, 23);
    const auto x = randomSignal<double> ((size_t) 2 * TypeParam::taps, 24);
    auto source = loadedChain<TypeParam> (h);
    auto follower = loadedChain<TypeParam> (h);
    // A cut inside every stage's block, after the follower ran on a signal of
    // its own that it must forget.
    const size_t cut = (size_t) TypeParam::taps / 2 + 37;
    // The follower gets the negated input, so anything left of its own history would pull its
    // output away from the source's.
    for (size_t t = 0; t < cut; ++t)
    {
        source->process (x[t]);
        follower->process (-x[t]);
    }
    // Both chains hold the same response, so from here on only a difference in the copied signal
    // state can part their outputs.
    follower->copySignalFrom (*source);
    for (size_t t = cut; t < x.size(); ++t)
        ASSERT_EQ (follower->process (x[t]), source->process (x[t])) << "t " << t;
}

// Long convolution -----------------------------------------------------------

std::unique_ptr<Tolvex::LongFFTConvolution> loadedLong (const std::vector<float>& h, unsigned long length)
{
    // length is passed apart from h, so a test can claim more samples than the vector holds or
    // none at all.
    auto convolution = std::make_unique<Tolvex::LongFFTConvolution>();
    convolution->resetBuffer();
    convolution->setIRinTimeDomain (h.data(), length);
    return convolution;
}

// A response length with the partition counts the engine must report for it in its first and
// second segment.
struct LongCase
{
    unsigned long length;
    int segment1Partitions;
    int segment2Partitions;
};

class LongConvolutionLengthTest : public testing::TestWithParam<LongCase>
{
};

// A buffer of exactly `length` samples: the engine reads nothing beyond.
TEST_P (LongConvolutionLengthTest, ImpulseGivesTheResponseWithoutDelay)
{
    const auto length = GetParam().length;
    const auto h = decayingResponse<float> (length, 21);
    auto convolution = loadedLong (h, length);
    EXPECT_EQ (convolution->getPartitionCount (1), GetParam().segment1Partitions);
    EXPECT_EQ (convolution->getPartitionCount (2), GetParam().segment2Partitions);

    // Runs 4096 samples past the response, where a wrapped or repeated block would show up as an
    // echo.
    const size_t span = length + 4096;
    double worst = 0.0;
    size_t worstAt = 0;
    for (size_t t = 0; t < span; ++t)
    {
        const double expected = t < length ? (double) h[t] : 0.0;
        const double error = std::abs ((double) convolution->process (t == 0 ? 1.0f : 0.0f) - expected);
        // Only the largest error is kept and judged once at the end, so a failure names the worst
        // sample and not merely the first one over the limit.
        if (error > worst)
        {
            worst = error;
            worstAt = t;
        }
    }
    EXPECT_LT (worst, 2e-6) << "at t " << worstAt;
}

// The counts fit partitions of 128 samples from sample 128 on, at most 15, then partitions of 2048
// from sample 2048 on. Length 1000 leaves 872 samples, 6.8 partitions and so 7; 2049 puts a single
// sample into the second segment; 5000 leaves 2952 there and so 2; 2^20 fills all 511.
INSTANTIATE_TEST_SUITE_P (Lengths, LongConvolutionLengthTest,
                          testing::Values (LongCase { 1, 0, 0 }, LongCase { 1000, 7, 0 }, LongCase { 2049, 15, 1 },
                                           LongCase { 5000, 15, 2 }, LongCase { 1ul << 20, 15, 511 }),
                          [] (const testing::TestParamInfo<LongCase>& c) { return "length" + std::to_string (c.param.length); });

// The spread products meet every older block: random input, not only an impulse.
TEST (LongConvolution, RandomInputMatchesDirectConvolution)
{
    for (unsigned long length : { 1000ul, 2049ul, 5000ul, 9000ul })
    {
        const auto h = decayingResponse<float> (length, 31);
        auto convolution = loadedLong (h, length);
        // The input outlasts the response by 10000 samples, so the full sum over all taps is
        // compared as well as the build-up.
        const auto x = randomSignal<float> (length + 10000, 33);
        const auto expected = directConvolution (x, h, 0, length - 1);
        // Wider than the impulse limit: thousands of single-precision products add their rounding
        // errors in one output.
        for (size_t t = 0; t < x.size(); ++t)
            ASSERT_NEAR (convolution->process (x[t]), expected[t], 2e-4) << "length " << length << ", t " << t;
    }
}

// The expected steps equal 2048 divided by the partition count, rounded down: 2048 / 2 = 1024 and
// 2048 / 511 = 4. Both direct calls pass the same 5000, so the count alone changes the step.
TEST (LongConvolution, SpreadStepFollowsThePartitionCount)
{
    const auto h = decayingResponse<float> (5000, 1);
    auto convolution = loadedLong (h, 5000);
    EXPECT_EQ (convolution->getPartitionCount (2), 2);

    Tolvex::FFT_Segment<4096, 511, 12> segment;
    segment.setPartitions (h.data(), 5000, 2);
    EXPECT_EQ (segment.getSpreadStep(), 1024);
    segment.setPartitions (h.data(), 5000, 511);
    EXPECT_EQ (segment.getSpreadStep(), 4);
}

TEST (LongConvolution, LengthZeroIsSilenceAndNothingIsRead)
{
    // data() of an empty vector may be null, so the load must not touch the pointer when the
    // length is 0.
    auto convolution = loadedLong ({}, 0);
    EXPECT_EQ (convolution->getPartitionCount (1), 0);
    EXPECT_EQ (convolution->getPartitionCount (2), 0);
    // The input is never zero, so an output of exactly 0 comes from the missing response and not
    // from a silent input.
    for (int t = 0; t < 5000; ++t)
        ASSERT_EQ (convolution->process (t % 3 == 0 ? 1.0f : -0.5f), 0.0f);
}

TEST (LongConvolution, LengthAboveTheMaximumCountsAsTheMaximum)
{
    std::vector<float> h ((size_t) Tolvex::LongFFTConvolution::maxLength, 0.0f);
    // Only the very last tap is set, so a load that dropped the end of the response would lose all
    // of it.
    h.back() = 0.5f;
    auto convolution = loadedLong (h, Tolvex::LongFFTConvolution::maxLength);
    // The vector holds maxLength samples although the call claims five more; the engine must limit
    // the length before it reads.
    auto longer = loadedLong (h, Tolvex::LongFFTConvolution::maxLength + 5);
    EXPECT_EQ (longer->getPartitionCount (2), 511);
    // The impulse meets the last tap at t = maxLength - 1, the final step of this loop, so a
    // shorter run would compare no output of that tap.
    for (size_t t = 0; t < h.size(); ++t)
    {
        const float x = t == 0 ? 1.0f : 0.0f;
        ASSERT_EQ (convolution->process (x), longer->process (x));
    }
}

TEST (LongConvolution, ResetBufferEndsTheTailAndKeepsTheResponse)
{
    const auto h = decayingResponse<float> (5000, 41);
    auto convolution = loadedLong (h, 5000);
    // 3333 is a multiple of neither 128 nor 2048, so the reset comes in the middle of a block.
    for (int t = 0; t < 3333; ++t)
        convolution->process (0.7f);
    convolution->resetBuffer();
    for (size_t t = 0; t < 7000; ++t)
        ASSERT_NEAR (convolution->process (t == 0 ? 1.0f : 0.0f), t < h.size() ? (double) h[t] : 0.0, 2e-6) << "t " << t;
}

// By the partition counts above, 9000 samples use the second segment and 300 do not, so its old
// partitions must drop out. The run of 12000 samples outlasts the longer response, and any tap
// left from it would show after sample 300.
TEST (LongConvolution, AShorterResponseLeavesNothingOfTheLongerOne)
{
    const auto longer = decayingResponse<float> (9000, 51);
    const auto shorter = decayingResponse<float> (300, 52);
    auto convolution = loadedLong (longer, 9000);
    convolution->resetBuffer();
    convolution->setIRinTimeDomain (shorter.data(), shorter.size());
    for (size_t t = 0; t < 12000; ++t)
        ASSERT_NEAR (convolution->process (t == 0 ? 1.0f : 0.0f), t < shorter.size() ? (double) shorter[t] : 0.0, 2e-6) << "t " << t;
}
} // namespace
