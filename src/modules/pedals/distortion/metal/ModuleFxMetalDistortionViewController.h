#pragma once

#include "modules/pedals/distortion/metal/ModuleFxMetalDistortionModel.h"
#include "modules/pedals/frame/PedalPanel.h"

using ModuleFxMetalDistortionViewController = KindPanel<PedalPanel, ModuleFxMetalDistortionModel, PedalPanel::metalDistortionLook>;
