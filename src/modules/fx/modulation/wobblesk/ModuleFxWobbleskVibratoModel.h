#pragma once

#include "modules/frame/FrameModel.h"
#include "modules/fx/modulation/wobblesk/AutoVibrato.h"

// The Wobblesk Vibrato.
using ModuleFxWobbleskVibratoModel
    = FrameKind<AutoVibrato, AutoVibratoParameters::stateEntries, "Wobblesk Vibrato",
                "Rippling, wobbling, and expressive vibrato effect.", "Other Modulation">;
