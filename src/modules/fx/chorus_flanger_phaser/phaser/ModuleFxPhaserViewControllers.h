#pragma once

#include "modules/fx/chorus_flanger_phaser/ModulationPanel.h"
#include "modules/fx/chorus_flanger_phaser/phaser/ModuleFxPhaserModels.h"

using ModuleFxPhaseOnePhaserViewController = KindPanel<ModulationPanel, ModuleFxPhaseOnePhaserModel, ModulationPanel::phaseOneLook>;
using ModuleFxDualPhasePhaserViewController = KindPanel<ModulationPanel, ModuleFxDualPhasePhaserModel, ModulationPanel::dualPhaseLook>;
using ModuleFxMultiPhasePhaserViewController = KindPanel<ModulationPanel, ModuleFxMultiPhasePhaserModel, ModulationPanel::multiPhaseLook>;
