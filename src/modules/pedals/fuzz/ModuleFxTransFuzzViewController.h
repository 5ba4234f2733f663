#pragma once

#include "modules/pedals/frame/PedalPanel.h"
#include "modules/pedals/fuzz/ModuleFxTransFuzzModel.h"

using ModuleFxTransFuzzViewController = KindPanel<PedalPanel, ModuleFxTransFuzzModel, PedalPanel::transFuzzLook>;
