#pragma once

#include "modules/frame/FrameModel.h"
#include "modules/pedals/fuzz/big/BigFuzz.h"

using ModuleFxBigFuzzModel = FrameKind<BigFuzz2, PedalParameters::stateEntries, "Big Fuzz",
                                       "The gritty and wooly sustaining note.", "Fuzz", "1.0.0">;
