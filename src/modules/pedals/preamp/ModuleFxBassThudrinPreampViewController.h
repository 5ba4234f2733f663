#pragma once

#include "modules/pedals/frame/PedalPanel.h"
#include "modules/pedals/preamp/ModuleFxBassThudrinPreampModel.h"

using ModuleFxBassThudrinPreampViewController = KindPanel<PedalPanel, ModuleFxBassThudrinPreampModel, PedalPanel::bassThudrinPreampLook>;
