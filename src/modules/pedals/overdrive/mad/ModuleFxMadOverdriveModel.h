#pragma once

#include "modules/frame/FrameModel.h"
#include "modules/pedals/overdrive/mad/MadOverdrive.h"

using ModuleFxMadOverdriveModel = FrameKind<MadOverdrive2, PedalParameters::stateEntries, "Mad Overdrive",
                                            "Hard, thick and retains the dynamic of your playing.", "Overdrive", "1.0.0">;
