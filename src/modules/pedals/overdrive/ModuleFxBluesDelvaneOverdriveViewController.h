#pragma once

#include "modules/pedals/frame/PedalPanel.h"
#include "modules/pedals/overdrive/ModuleFxBluesDelvaneOverdriveModel.h"

using ModuleFxBluesDelvaneOverdriveViewController = KindPanel<PedalPanel, ModuleFxBluesDelvaneOverdriveModel, PedalPanel::bluesDelvaneOverdriveLook>;
