#pragma once

#include "modules/pedals/frame/PedalPanel.h"
#include "modules/pedals/overdrive/ModuleFxMadOverdriveModel.h"

using ModuleFxMadOverdriveViewController = KindPanel<PedalPanel, ModuleFxMadOverdriveModel, PedalPanel::madOverdriveLook>;
