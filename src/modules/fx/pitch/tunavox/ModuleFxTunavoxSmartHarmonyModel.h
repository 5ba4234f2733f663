#pragma once

#include "modules/frame/FrameModel.h"
#include "modules/fx/pitch/tunavox/SmartHarmonizer.h"

// "MODULESTATE": the eighteen parameters in their order.
using ModuleFxTunavoxSmartHarmonyModel
    = FrameKind<SmartHarmonizer, stateEntriesOf<TunavoxParameters::table>, "Tunavox Smart Harmony",
                "Monophonic dual voiced intelligent harmony generator", "Pitch">;
