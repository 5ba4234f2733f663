#pragma once

#include "modules/fx/chorus_flanger_phaser/ModulationPanel.h"
#include "modules/fx/chorus_flanger_phaser/chorvane/ModuleFxChorvaneChorusModel.h"

using ModuleFxChorvaneChorusViewController = KindPanel<ModulationPanel, ModuleFxChorvaneChorusModel, ModulationPanel::chorvaneLook>;
