#pragma once

#include "modules/fx/chorus_flanger_phaser/ModulationPanel.h"
#include "modules/fx/chorus_flanger_phaser/flanger/ModuleFxJetFlangerModel.h"

using ModuleFxJetFlangerViewController = KindPanel<ModulationPanel, ModuleFxJetFlangerModel, ModulationPanel::jetFlangerLook>;
