#pragma once

#include "modules/fx/chorus_flanger_phaser/ModulationPanel.h"
#include "modules/fx/chorus_flanger_phaser/dimension/ModuleFxDimensionChorusModel.h"

using ModuleFxDimensionChorusViewController = KindPanel<ModulationPanel, ModuleFxDimensionChorusModel, ModulationPanel::dimensionLook>;
