#pragma once

#include "modules/pedals/frame/PedalPanel.h"
#include "modules/pedals/preamp/rovane_xt/ModuleFxRovaneXTPreampModel.h"

using ModuleFxRovaneXTPreampViewController = KindPanel<PedalPanel, ModuleFxRovaneXTPreampModel, PedalPanel::rovaneXTPreampLook>;
