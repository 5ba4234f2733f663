#pragma once

#include "modules/amps/ChannelAmpCore.h"
#include "modules/amps/saffrane/SaffraneCChannels.h"

// The Saffrane cores: clean and lead amplifiers, the wet path 0.5 x
// amplifier (2 x input).
namespace SaffraneParameters
{
enum Index
{
    onBypass,
    channel,
    gain,
    low,
    mid,
    high,
    presence,
    master,
    oversampling,
    count
};

extern const ChannelAmpLayout layout;
} // namespace SaffraneParameters

using SaffraneC = ChannelAmpCore<SaffraneParameters::layout, JCAmpCleanV2, JCAmpLeadV2>;
