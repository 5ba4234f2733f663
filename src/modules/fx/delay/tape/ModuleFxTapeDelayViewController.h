#pragma once

#include "modules/fx/delay/DelayPanel.h"
#include "modules/fx/delay/tape/ModuleFxTapeDelayModel.h"

using ModuleFxTapeDelayViewController = KindPanel<DelayPanel, ModuleFxTapeDelayModel, DelayPanel::tapeLook>;
