#pragma once

#include "modules/pedals/frame/PedalPanel.h"
#include "modules/pedals/overdrive/blues_yowlen/ModuleFxBluesYowlenOverdriveModel.h"

using ModuleFxBluesYowlenOverdriveViewController = KindPanel<PedalPanel, ModuleFxBluesYowlenOverdriveModel, PedalPanel::bluesYowlenOverdriveLook>;
