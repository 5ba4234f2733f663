#pragma once

#include "modules/frame/FrameModel.h"
#include "modules/fx/chorus_flanger_phaser/dimension/DimensionChorus.h"

using ModuleFxDimensionChorusModel =
    FrameKind<DimensionChorus, ModulationParameters::stateEntries<ChorusParameters::table>, "Dimension Chorus",
              "Add thickness, 3 dimensional depth and width.", "Chorus", "1.0.1">;
