#pragma once

#include "modules/fx/delay/DelayPanel.h"
#include "modules/fx/delay/ModuleFxAnalogDelayModel.h"

using ModuleFxAnalogDelayViewController = KindPanel<DelayPanel, ModuleFxAnalogDelayModel, DelayPanel::analogLook>;
