#pragma once

#include "modules/fx/delay/DelayPanel.h"
#include "modules/fx/delay/lofi/ModuleFxLoFiDelayModel.h"

using ModuleFxLoFiDelayViewController = KindPanel<DelayPanel, ModuleFxLoFiDelayModel, DelayPanel::loFiLook>;
