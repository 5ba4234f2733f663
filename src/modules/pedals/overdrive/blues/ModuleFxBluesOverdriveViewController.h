#pragma once

#include "modules/pedals/frame/PedalPanel.h"
#include "modules/pedals/overdrive/blues/ModuleFxBluesOverdriveModel.h"

using ModuleFxBluesOverdriveViewController = KindPanel<PedalPanel, ModuleFxBluesOverdriveModel, PedalPanel::bluesOverdriveLook>;
