#pragma once

#include "modules/pedals/frame/PedalPanel.h"
#include "modules/pedals/preamp/rovane_td/ModuleFxRovaneTDPreampModel.h"

using ModuleFxRovaneTDPreampViewController = KindPanel<PedalPanel, ModuleFxRovaneTDPreampModel, PedalPanel::rovaneTDPreampLook>;
