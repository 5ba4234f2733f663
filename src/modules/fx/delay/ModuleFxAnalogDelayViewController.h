#pragma once

#include "modules/fx/delay/DelayPanel.h"
#include "modules/fx/delay/ModuleFxAnalogDelayModel.h"

using ModuleFxAnalogDelayViewController = DelayKindPanel<ModuleFxAnalogDelayModel, 1901>;
