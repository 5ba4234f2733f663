#pragma once

#include "modules/amps/ChannelAmpCore.h"

// The three-channel amplifiers on the channel amp core.
using ThreeChannelAmpLayout = ChannelAmpLayout;

template <const ThreeChannelAmpLayout& layout, class Channel0, class Channel1, class Channel2>
using ThreeChannelAmpCore = ChannelAmpCore<layout, Channel0, Channel1, Channel2>;
