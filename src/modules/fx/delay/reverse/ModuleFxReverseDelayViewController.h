#pragma once

#include "modules/fx/delay/DelayPanel.h"
#include "modules/fx/delay/reverse/ModuleFxReverseDelayModel.h"

using ModuleFxReverseDelayViewController = KindPanel<DelayPanel, ModuleFxReverseDelayModel, DelayPanel::reverseLook>;
