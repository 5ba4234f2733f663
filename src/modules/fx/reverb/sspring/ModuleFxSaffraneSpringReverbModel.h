#pragma once

#include "modules/frame/FrameModel.h"
#include "modules/fx/reverb/sspring/SaffraneSpringReverb.h"

using ModuleFxSaffraneSpringReverbModel = FrameKind<SaffraneSpringReverb, SaffraneSpringParameters::stateEntries,
                                                    "S-Spring Reverb", "Spring reverb emulation.", "Reverb">;
