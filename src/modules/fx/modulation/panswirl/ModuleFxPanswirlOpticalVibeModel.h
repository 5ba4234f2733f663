#pragma once

#include "modules/frame/FrameModel.h"
#include "modules/fx/modulation/panswirl/Vibe.h"

// The Panswirl Optical Vibe.
using ModuleFxPanswirlOpticalVibeModel = FrameKind<Vibe, VibeParameters::stateEntries, "Panswirl Optical Vibe",
                                                   "Swirling and phasey optical vibe machine.", "Other Modulation">;
