/*
 * Binds one parameter table and one layout to three core types that differ only in their
 * amplifiers, listed in channel order: clean, lead, lead boost.
 */
#pragma once

#include "modules/amps/brisane/BrisaneCores.h"
#include "modules/amps/brisane/BrisaneIChannels.h"
#include "modules/amps/brisane/BrisaneIIChannels.h"
#include "modules/amps/brisane/BrisaneIIIChannels.h"

// The three Brisane cores: clean, lead and lead boost amplifiers, the wet
// path 0.5 x amplifier (2 x input).
namespace BrisaneParameters
{
enum Index
{
    // These two stay first: ChannelAmpLayout::frameConfig fixes the on parameter at 0 and the
    // channel parameter at 1.
    onBypass,
    channel,
    gain,
    low,
    mid,
    high,
    master,
    oversampling,
    count
};

inline constexpr auto rows = FrameRows::amplifier (3, { FrameRows::knob ("Master") });
// Catches a row added without its index, but not two rows in the wrong order.
static_assert (rows.size() == count);
inline constexpr ParameterTable table { rows };

// The cores take this by reference as a template argument, so a declaration is enough here.
extern const ThreeChannelAmpLayout layout;
} // namespace BrisaneParameters

using BrisaneI = ThreeChannelAmpCore<BrisaneParameters::layout, BrisaneICleanChannel, BrisaneILeadChannel,
                                     BrisaneILeadBoostChannel>;
using BrisaneII = ThreeChannelAmpCore<BrisaneParameters::layout, BrisaneIICleanChannel, BrisaneIILeadChannel,
                                      BrisaneIILeadBoostChannel>;
using BrisaneIII = ThreeChannelAmpCore<BrisaneParameters::layout, BrisaneIIICleanChannel, BrisaneIIILeadChannel,
                                       BrisaneIIILeadBoostChannel>;
