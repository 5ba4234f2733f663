#pragma once

#include "modules/pedals/frame/PedalPanel.h"
#include "modules/pedals/fuzz/ModuleFxVintageFuzzModel.h"

using ModuleFxVintageFuzzViewController = KindPanel<PedalPanel, ModuleFxVintageFuzzModel, PedalPanel::vintageFuzzLook>;
