#pragma once

#include "modules/pedals/frame/PedalPanel.h"
#include "modules/pedals/fuzz/vintage/ModuleFxVintageFuzzModel.h"

using ModuleFxVintageFuzzViewController = KindPanel<PedalPanel, ModuleFxVintageFuzzModel, PedalPanel::vintageFuzzLook>;
