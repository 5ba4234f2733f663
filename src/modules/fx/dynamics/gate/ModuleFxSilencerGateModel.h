#pragma once

#include "modules/fx/dynamics/gate/NoiseGateCore.h"

using ModuleFxSilencerGateModel
    = FrameKind<NoiseGate, NoiseGateParameters::stateEntries, "Silencer Noise Gate",
                "Remove unwanted noises from your sound with this noise supressor.", "Gate">;
