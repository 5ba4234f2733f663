#pragma once

#include "modules/fx/chorus_flanger_phaser/ModulationPanel.h"
#include "modules/fx/chorus_flanger_phaser/dimension/ModuleFxDimensionChorusModel.h"

using ModuleFxDimensionChorusViewController = KindPanel<ModulationPanel, ModuleFxDimensionChorusModel, 1201>;
