#pragma once

#include "modules/pedals/distortion/heavy/ModuleFxHeavyDistortionModel.h"
#include "modules/pedals/frame/PedalPanel.h"

using ModuleFxHeavyDistortionViewController = KindPanel<PedalPanel, ModuleFxHeavyDistortionModel, PedalPanel::heavyDistortionLook>;
