#pragma once

#include "modules/pedals/frame/PedalPanel.h"
#include "modules/pedals/overdrive/boutique/ModuleFxBoutiqueOverdriveModel.h"

using ModuleFxBoutiqueOverdriveViewController = KindPanel<PedalPanel, ModuleFxBoutiqueOverdriveModel, PedalPanel::boutiqueOverdriveLook>;
