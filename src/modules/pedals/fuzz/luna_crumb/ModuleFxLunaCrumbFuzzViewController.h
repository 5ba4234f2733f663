#pragma once

#include "modules/pedals/frame/PedalPanel.h"
#include "modules/pedals/fuzz/luna_crumb/ModuleFxLunaCrumbFuzzModel.h"

using ModuleFxLunaCrumbFuzzViewController = KindPanel<PedalPanel, ModuleFxLunaCrumbFuzzModel, PedalPanel::lunaCrumbFuzzLook>;
