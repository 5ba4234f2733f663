#pragma once

#include "modules/pedals/frame/PedalPanel.h"
#include "modules/pedals/preamp/bass_thudrin/ModuleFxBassThudrinPreampModel.h"

using ModuleFxBassThudrinPreampViewController = KindPanel<PedalPanel, ModuleFxBassThudrinPreampModel, PedalPanel::bassThudrinPreampLook>;
