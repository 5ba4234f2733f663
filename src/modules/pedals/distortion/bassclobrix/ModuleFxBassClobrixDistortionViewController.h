#pragma once

#include "modules/pedals/distortion/bassclobrix/ModuleFxBassClobrixDistortionModel.h"
#include "modules/pedals/frame/PedalPanel.h"

using ModuleFxBassClobrixDistortionViewController
    = KindPanel<PedalPanel, ModuleFxBassClobrixDistortionModel, PedalPanel::bassClobrixDistortionLook>;
