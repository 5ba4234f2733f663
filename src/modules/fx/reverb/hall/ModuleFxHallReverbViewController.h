#pragma once

#include "modules/fx/reverb/ReverbPanel.h"
#include "modules/fx/reverb/hall/ModuleFxHallReverbModel.h"

using ModuleFxHallReverbViewController = KindPanel<ReverbPanel, ModuleFxHallReverbModel, ReverbPanel::hallLook>;
