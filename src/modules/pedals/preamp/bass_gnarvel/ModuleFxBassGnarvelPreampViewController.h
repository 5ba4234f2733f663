#pragma once

#include "modules/pedals/frame/PedalPanel.h"
#include "modules/pedals/preamp/bass_gnarvel/ModuleFxBassGnarvelPreampModel.h"

using ModuleFxBassGnarvelPreampViewController = KindPanel<PedalPanel, ModuleFxBassGnarvelPreampModel, PedalPanel::bassGnarvelPreampLook>;
