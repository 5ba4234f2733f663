#pragma once

#include "modules/pedals/frame/PedalPanel.h"
#include "modules/pedals/fuzz/trans/ModuleFxTransFuzzModel.h"

using ModuleFxTransFuzzViewController = KindPanel<PedalPanel, ModuleFxTransFuzzModel, PedalPanel::transFuzzLook>;
