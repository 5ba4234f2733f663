#pragma once

#include "modules/fx/chorus_flanger_phaser/ModulationPanel.h"
#include "modules/fx/chorus_flanger_phaser/phaser/ModuleFxPhaserModels.h"

using ModuleFxPhaseOnePhaserViewController = KindPanel<ModulationPanel, ModuleFxPhaseOnePhaserModel, 1400>;
using ModuleFxDualPhasePhaserViewController = KindPanel<ModulationPanel, ModuleFxDualPhasePhaserModel, 1401>;
using ModuleFxMultiPhasePhaserViewController = KindPanel<ModulationPanel, ModuleFxMultiPhasePhaserModel, 1402>;
