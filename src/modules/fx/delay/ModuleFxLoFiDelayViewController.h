#pragma once

#include "modules/fx/delay/DelayPanel.h"
#include "modules/fx/delay/ModuleFxLoFiDelayModel.h"

using ModuleFxLoFiDelayViewController = KindPanel<DelayPanel, ModuleFxLoFiDelayModel, DelayPanel::loFiLook>;
