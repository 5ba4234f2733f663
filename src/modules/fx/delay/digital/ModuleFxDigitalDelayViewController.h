#pragma once

#include "modules/fx/delay/DelayPanel.h"
#include "modules/fx/delay/digital/ModuleFxDigitalDelayModel.h"

using ModuleFxDigitalDelayViewController = KindPanel<DelayPanel, ModuleFxDigitalDelayModel, DelayPanel::digitalLook>;
