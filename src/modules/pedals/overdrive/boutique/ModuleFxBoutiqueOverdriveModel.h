#pragma once

#include "modules/frame/FrameModel.h"
#include "modules/pedals/overdrive/boutique/BoutiqueOverdrive.h"

using ModuleFxBoutiqueOverdriveModel
    = FrameKind<BoutiqueOverdrive2, PedalParameters::stateEntries, "Boutique Overdrive",
                "A custom made overdrive, sounds fat and dynamic.", "Overdrive", "1.0.0">;
