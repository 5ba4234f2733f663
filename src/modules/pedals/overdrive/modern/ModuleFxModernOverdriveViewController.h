#pragma once

#include "modules/pedals/frame/PedalPanel.h"
#include "modules/pedals/overdrive/modern/ModuleFxModernOverdriveModel.h"

using ModuleFxModernOverdriveViewController = KindPanel<PedalPanel, ModuleFxModernOverdriveModel, PedalPanel::modernOverdriveLook>;
