#pragma once

#include "modules/fx/chorus_flanger_phaser/ModulationPanel.h"
#include "modules/fx/chorus_flanger_phaser/royal_electro/ModuleFxElectroFlangerModel.h"

using ModuleFxElectroFlangerViewController = KindPanel<ModulationPanel, ModuleFxElectroFlangerModel, ModulationPanel::electroFlangerLook>;
