#pragma once

#include "modules/fx/chorus_flanger_phaser/ModulationPanel.h"
#include "modules/fx/chorus_flanger_phaser/royal_electro/ModuleFxRoyalFlangerModel.h"

using ModuleFxRoyalFlangerViewController = KindPanel<ModulationPanel, ModuleFxRoyalFlangerModel, ModulationPanel::royalFlangerLook>;
