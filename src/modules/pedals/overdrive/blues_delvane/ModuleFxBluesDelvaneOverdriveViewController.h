#pragma once

#include "modules/pedals/frame/PedalPanel.h"
#include "modules/pedals/overdrive/blues_delvane/ModuleFxBluesDelvaneOverdriveModel.h"

using ModuleFxBluesDelvaneOverdriveViewController = KindPanel<PedalPanel, ModuleFxBluesDelvaneOverdriveModel, PedalPanel::bluesDelvaneOverdriveLook>;
