// The frame's behaviour on each channel of the pedals with channels, once
// for all kinds: each kind's test file instantiates these with its channels.
#include "../PedalFrameChecks.h"

#include <gtest/gtest.h>

// This directory's tests compile as one unit: names of its own.
namespace channel_pedal_checks_test {

using pedal_test::ChannelPedalChecks;

TEST_P (ChannelPedalChecks, BlocksPassUntouchedUntilTheFirstPreparation)
{
    pedal_test::expectUntouchedUntilPrepared (kind);
}

TEST_P (ChannelPedalChecks, OversamplingChangeCycle)
{
    pedal_test::expectOversamplingChangeCycle (kind);
}

TEST_P (ChannelPedalChecks, DryWetZeroIsTheAlignedInput)
{
    pedal_test::expectDryWetZeroIsTheAlignedInput (kind);
}

TEST_P (ChannelPedalChecks, CleanWhileTheInputFadesAway)
{
    pedal_test::expectCleanWhileTheInputFadesAway (kind);
}

TEST_P (ChannelPedalChecks, CleanWhenDrivenHardAtEveryPower)
{
    pedal_test::expectCleanWhenDrivenHard (kind, GetParam().hotKnobs, GetParam().ceiling);
}

TEST_P (ChannelPedalChecks, BitIdenticalAcrossBlockSizes)
{
    pedal_test::expectBitIdenticalAcrossBlockSizes (kind);
}

TEST_P (ChannelPedalChecks, NoAllocationInProcess)
{
    pedal_test::expectNoAllocationInProcess (kind);
}

} // namespace channel_pedal_checks_test
