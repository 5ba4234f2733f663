#pragma once

#include "modules/fx/reverb/ReverbPanel.h"
#include "modules/fx/reverb/plate/ModuleFxPlateReverbModel.h"

using ModuleFxPlateReverbViewController = KindPanel<ReverbPanel, ModuleFxPlateReverbModel, ReverbPanel::plateLook>;
