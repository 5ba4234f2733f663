/*
 * Gives one amplifier core template a clean and a lead channel type for each of A, B and C. All
 * three take the same parameter rows and layout, so a change to either reaches every one of them.
 */
#pragma once

#include "modules/amps/ChannelAmpCore.h"
#include "modules/amps/saffrane/SaffraneABChannels.h"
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

inline constexpr auto rows = FrameRows::amplifier (2, { FrameRows::knob ("Presence"), FrameRows::knob ("Master") });
// A row without an index, or an index without a row, stops the build here; only the count is
// compared.
static_assert (rows.size() == count);
inline constexpr ParameterTable table { rows };

extern const ChannelAmpLayout layout;
} // namespace SaffraneParameters

using SaffraneA = ChannelAmpCore<SaffraneParameters::layout, SaffraneACleanChannel, SaffraneALeadChannel>;
using SaffraneB = ChannelAmpCore<SaffraneParameters::layout, SaffraneBCleanChannel, SaffraneBLeadChannel>;
using SaffraneC = ChannelAmpCore<SaffraneParameters::layout, SaffraneCCleanChannel, SaffraneCLeadChannel>;
