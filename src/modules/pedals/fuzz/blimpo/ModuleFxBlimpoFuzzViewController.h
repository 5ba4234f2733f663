#pragma once

#include "modules/pedals/frame/PedalPanel.h"
#include "modules/pedals/fuzz/blimpo/ModuleFxBlimpoFuzzModel.h"

using ModuleFxBlimpoFuzzViewController = KindPanel<PedalPanel, ModuleFxBlimpoFuzzModel, PedalPanel::blimpoFuzzLook>;
