#pragma once

#include "modules/pedals/frame/PedalPanel.h"
#include "modules/pedals/overdrive/ModuleFxBoutiqueOverdriveModel.h"

using ModuleFxBoutiqueOverdriveViewController = KindPanel<PedalPanel, ModuleFxBoutiqueOverdriveModel, PedalPanel::boutiqueOverdriveLook>;
