#pragma once

#include "modules/frame/FrameModel.h"
#include "modules/pedals/overdrive/modern/ModernOverdrive.h"

using ModuleFxModernOverdriveModel = FrameKind<ModernOverdrive2, PedalParameters::stateEntries, "Modern Overdrive",
                                               "Overdrive model that can be pushed into dense distortion.", "Overdrive",
                                               "1.0.0">;
