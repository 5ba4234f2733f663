#pragma once

#include "modules/pedals/frame/PedalPanel.h"
#include "modules/pedals/overdrive/pro/ModuleFxProOverdriveModel.h"

using ModuleFxProOverdriveViewController = KindPanel<PedalPanel, ModuleFxProOverdriveModel, PedalPanel::proOverdriveLook>;
