#pragma once

#include "modules/fx/delay/DelayPanel.h"
#include "modules/fx/delay/analog/ModuleFxAnalogDelayModel.h"

using ModuleFxAnalogDelayViewController = KindPanel<DelayPanel, ModuleFxAnalogDelayModel, DelayPanel::analogLook>;
