// The cabinet's convolution channels alone: which response pair reaches the
// audio thread, and that the chains of the rate in use convolve it.
#include "modules/cabinet/CabinetConvolvers.h"
#include "modules/cabinet/CabinetImpulse.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

// This directory's tests compile as one unit: names of its own.
namespace cabinet_convolvers_test {

namespace
{
using Pair = std::array<std::vector<double>, 2>;

Pair silence()
{
    return { std::vector<double> (CabinetFiles::responseLength, 0.0), std::vector<double> (CabinetFiles::responseLength, 0.0) };
}

// 1 at 0 on the left, -0.5 at 3 on the right.
Pair twoTaps()
{
    auto pair = silence();
    pair[0][0] = 1.0;
    pair[1][3] = -0.5;
    return pair;
}
std::vector<double> decaying (unsigned seed)
{
    std::mt19937 rng (seed);
    std::uniform_real_distribution<double> dist (-1.0, 1.0);
    std::vector<double> h (CabinetFiles::responseLength);
    for (size_t j = 0; j < h.size(); ++j)
        h[j] = dist (rng) * std::exp (-3.0 * (double) j / (double) h.size());
    return h;
}

std::vector<float> noise (size_t n, std::mt19937& rng)
{
    std::uniform_real_distribution<float> dist (-1.0f, 1.0f);
    std::vector<float> x (n);
    for (auto& v : x)
        v = dist (rng);
    return x;
}

bool sameBits (const std::vector<float>& a, const std::vector<float>& b)
{
    return a.size() == b.size() && std::memcmp (a.data(), b.data(), sizeof (float) * a.size()) == 0;
}

// What happens to the convolvers between blocks.
enum class Step
{
    alike, // one signal in both channels
    apart, // a signal of its own in each
    mono, // the left channel alone
    takeAlike, // a new pair, one response for both channels
    takeApart, // a new pair, a response for each
    reset,
};
} // namespace

TEST (CabinetConvolvers, BothChannelsComeOutAsTwoSeparateMonoChannelsWouldWhateverTheyCarry)
{
    // The reference convolves each channel on its own (a mono channel of a
    // convolver of its own, the right's given the right response on its left).
    const auto h1 = decaying (1), h2 = decaying (2), h3 = decaying (3);
    struct Case
    {
        const char* name;
        std::vector<Step> steps;
    };
    const std::vector<Case> cases {
        { "alike throughout", { Step::alike, Step::alike, Step::alike, Step::alike } },
        { "apart after a long alike run, then alike", { Step::alike, Step::alike, Step::alike, Step::apart, Step::alike, Step::alike } },
        { "a mono block in an alike run", { Step::alike, Step::alike, Step::mono, Step::alike, Step::apart, Step::alike } },
        { "a pair of two responses taken in an alike run", { Step::alike, Step::alike, Step::takeApart, Step::alike, Step::alike } },
        { "one response again after two", { Step::takeApart, Step::alike, Step::takeAlike, Step::alike, Step::apart } },
        { "reset after apart", { Step::alike, Step::apart, Step::reset, Step::alike, Step::alike, Step::apart } },
    };
    // Blocks of several sizes, odd ones among them; the runs cross every
    // stage's block at both rates.
    const std::array<int, 5> blockSizes { 37, 512, 1, 1000, 255 };

    for (const bool low : { true, false })
        for (const auto& testCase : cases)
        {
            CabinetConvolvers c, refLeft, refRight;
            for (auto* each : { &c, &refLeft, &refRight })
                each->setLowRate (low);
            auto takePair = [&] (const std::vector<double>& left, const std::vector<double>& right)
            {
                c.stage ({ left, right });
                refLeft.stage ({ left, left });
                refRight.stage ({ right, right });
                for (auto* each : { &c, &refLeft, &refRight })
                    each->take();
            };
            takePair (h1, h1);
            std::mt19937 rng (7);
            size_t block = 0;
            for (const Step step : testCase.steps)
            {
                if (step == Step::takeAlike || step == Step::takeApart)
                {
                    takePair (h2, step == Step::takeAlike ? h2 : h3);
                    continue;
                }
                if (step == Step::reset)
                {
                    for (auto* each : { &c, &refLeft, &refRight })
                        each->resetBuffer();
                    continue;
                }
                for (int b = 0; b < 3; ++b)
                {
                    const auto n = (size_t) blockSizes[block++ % blockSizes.size()];
                    auto left = noise (n, rng);
                    auto right = step == Step::apart ? noise (n, rng) : left;
                    auto expectedLeft = left, expectedRight = right;
                    refLeft.process (expectedLeft.data(), (int) n);
                    if (step == Step::mono)
                    {
                        c.process (left.data(), (int) n);
                    }
                    else
                    {
                        refRight.process (expectedRight.data(), (int) n);
                        c.process (left.data(), right.data(), (int) n);
                        ASSERT_TRUE (sameBits (right, expectedRight)) << testCase.name << ", low " << low << ", block " << block;
                    }
                    ASSERT_TRUE (sameBits (left, expectedLeft)) << testCase.name << ", low " << low << ", block " << block;
                }
            }
        }
}

TEST (CabinetConvolvers, APairIsStagedOnlyWhenTheChainsOfTheRateInUseDoNotHoldIt)
{
    CabinetConvolvers c;
    ASSERT_TRUE (c.isLowRate());
    c.stage (silence());
    EXPECT_FALSE (c.isReady()) << "empty chains are silent already";
    c.stage (twoTaps());
    ASSERT_TRUE (c.isReady());
    c.take();
    EXPECT_FALSE (c.isReady());
    c.stage (twoTaps());
    EXPECT_FALSE (c.isReady()) << "the chains hold it";

    // A new rate uses the other chains, which hold nothing yet.
    c.setLowRate (false);
    c.stage (twoTaps());
    ASSERT_TRUE (c.isReady());
    c.dropStaged();
    EXPECT_FALSE (c.isReady());

    c.flush();
    c.stage (twoTaps());
    EXPECT_TRUE (c.isReady()) << "flushed chains take any pair but silence";
}

TEST (CabinetConvolvers, TheTakenPairConvolvesEachChannelAtEitherRate)
{
    for (const bool low : { true, false })
    {
        CabinetConvolvers c;
        c.setLowRate (low);
        c.stage (twoTaps());
        c.take();
        std::vector<float> left (8, 0.0f), right (8, 0.0f), mono (8, 0.0f);
        left[0] = right[0] = mono[0] = 1.0f;
        c.process (left.data(), right.data(), 8);
        c.resetBuffer();
        c.process (mono.data(), 8);
        for (size_t t = 0; t < 8; ++t)
        {
            EXPECT_NEAR ((double) left[t], t == 0 ? 0.2 : 0.0, 1.0e-7) << low << " at " << t;
            EXPECT_NEAR ((double) right[t], t == 3 ? -0.1 : 0.0, 1.0e-7) << low << " at " << t;
            EXPECT_NEAR ((double) mono[t], (double) left[t], 1.0e-7) << "mono is the left chain; " << low << " at " << t;
        }
    }
}

} // namespace cabinet_convolvers_test
