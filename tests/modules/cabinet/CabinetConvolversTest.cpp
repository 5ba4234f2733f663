// The cabinet's convolution channels alone: which response pair reaches the
// audio thread, and that the chains of the rate in use convolve it.
#include "modules/cabinet/CabinetConvolvers.h"
#include "modules/cabinet/CabinetImpulse.h"

#include <gtest/gtest.h>

#include <array>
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
} // namespace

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
