#pragma once

#include "modules/pedals/frame/PedalPanel.h"
#include "modules/pedals/preamp/ModuleFxRovaneHBPreampModel.h"

using ModuleFxRovaneHBPreampViewController = KindPanel<PedalPanel, ModuleFxRovaneHBPreampModel, PedalPanel::rovaneHBPreampLook>;
