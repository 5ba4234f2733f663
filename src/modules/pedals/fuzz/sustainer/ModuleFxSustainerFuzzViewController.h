#pragma once

#include "modules/pedals/frame/PedalPanel.h"
#include "modules/pedals/fuzz/sustainer/ModuleFxSustainerFuzzModel.h"

using ModuleFxSustainerFuzzViewController = KindPanel<PedalPanel, ModuleFxSustainerFuzzModel, PedalPanel::sustainerFuzzLook>;
