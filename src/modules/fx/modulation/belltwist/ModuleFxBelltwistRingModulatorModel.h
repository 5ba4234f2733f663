#pragma once

#include "modules/frame/FrameModel.h"
#include "modules/fx/modulation/belltwist/TolvexRingModulator.h"

// The Belltwist Ring Modulator.
using ModuleFxBelltwistRingModulatorModel
    = FrameKind<TolvexRingModulator, RingModulatorParameters::stateEntries, "Belltwist Ring Modulator",
                "Create complex, rhythmic, robotic, or metallic tones.", "Other Modulation">;
