#pragma once

#include "dsp/nonlinear/OpampLimiter.h"

// An op-amp on a 12-volt rail: the knee half a decibel below 12, the soft
// region to a decibel and a half above the knee. The soft curve peaks at
// 12.0 for 12.711044 and falls to about 11.8285 at the region's end, where
// the output steps back to the rail: the circuit's law, kept as measured.
inline constexpr OpampRail opampRail12V { 11.328731, 13.464222, 12.0, 21.083625 };

class OpampLimiter12V : public OpampRailLimiter<opampRail12V>
{
};
