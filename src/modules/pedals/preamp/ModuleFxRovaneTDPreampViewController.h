#pragma once

#include "modules/pedals/frame/PedalPanel.h"
#include "modules/pedals/preamp/ModuleFxRovaneTDPreampModel.h"

using ModuleFxRovaneTDPreampViewController = KindPanel<PedalPanel, ModuleFxRovaneTDPreampModel, PedalPanel::rovaneTDPreampLook>;
