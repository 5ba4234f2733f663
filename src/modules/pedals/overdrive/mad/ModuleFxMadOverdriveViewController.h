#pragma once

#include "modules/pedals/frame/PedalPanel.h"
#include "modules/pedals/overdrive/mad/ModuleFxMadOverdriveModel.h"

using ModuleFxMadOverdriveViewController = KindPanel<PedalPanel, ModuleFxMadOverdriveModel, PedalPanel::madOverdriveLook>;
