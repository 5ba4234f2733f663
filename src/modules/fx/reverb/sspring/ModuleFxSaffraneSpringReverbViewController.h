#pragma once

#include "modules/fx/reverb/ReverbPanel.h"
#include "modules/fx/reverb/sspring/ModuleFxSaffraneSpringReverbModel.h"

using ModuleFxSaffraneSpringReverbViewController = KindPanel<ReverbPanel, ModuleFxSaffraneSpringReverbModel, ReverbPanel::saffraneSpringLook>;
