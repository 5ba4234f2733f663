#pragma once

#include "modules/pedals/frame/PedalPanel.h"
#include "modules/pedals/fuzz/big/ModuleFxBigFuzzModel.h"

using ModuleFxBigFuzzViewController = KindPanel<PedalPanel, ModuleFxBigFuzzModel, PedalPanel::bigFuzzLook>;
