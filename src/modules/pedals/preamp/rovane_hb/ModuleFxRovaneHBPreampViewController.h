#pragma once

#include "modules/pedals/frame/PedalPanel.h"
#include "modules/pedals/preamp/rovane_hb/ModuleFxRovaneHBPreampModel.h"

using ModuleFxRovaneHBPreampViewController = KindPanel<PedalPanel, ModuleFxRovaneHBPreampModel, PedalPanel::rovaneHBPreampLook>;
