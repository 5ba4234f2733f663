#pragma once

#include "modules/frame/FrameModel.h"
#include "modules/fx/modulation/whirlane/Whirlane.h"

// The Whirlane Rotary.
using ModuleFxWhirlaneRotaryModel = FrameKind<Whirlane, WhirlaneParameters::stateEntries, "Whirlane Rotary",
                                              "Swirling and rotating modulation effect.", "Other Modulation">;
