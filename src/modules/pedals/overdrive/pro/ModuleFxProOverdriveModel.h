#pragma once

#include "modules/frame/FrameModel.h"
#include "modules/pedals/overdrive/pro/ProOverdrive.h"

using ModuleFxProOverdriveModel = FrameKind<ProOverdrive2, PedalParameters::stateEntries, "Pro Overdrive",
                                            "Warm and tight, the classic mid-boosted overdrive sound.", "Overdrive", "1.0.0">;
