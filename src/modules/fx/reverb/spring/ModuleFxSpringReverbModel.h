#pragma once

#include "modules/frame/FrameModel.h"
#include "modules/fx/reverb/spring/SpringReverb.h"

using ModuleFxSpringReverbModel
    = FrameKind<SpringReverb, ReverbParameters::stateEntries, "Spring Reverb",
                "Simulating mechanical springs commonly found on guitar amps.", "Reverb">;
