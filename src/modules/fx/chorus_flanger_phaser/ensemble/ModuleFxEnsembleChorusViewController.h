#pragma once

#include "modules/fx/chorus_flanger_phaser/ModulationPanel.h"
#include "modules/fx/chorus_flanger_phaser/ensemble/ModuleFxEnsembleChorusModel.h"

using ModuleFxEnsembleChorusViewController = KindPanel<ModulationPanel, ModuleFxEnsembleChorusModel, ModulationPanel::ensembleLook>;
