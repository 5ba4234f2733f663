#pragma once

#include "modules/pedals/distortion/ModuleFxMetalDistortionModel.h"
#include "modules/pedals/frame/PedalPanel.h"

using ModuleFxMetalDistortionViewController = KindPanel<PedalPanel, ModuleFxMetalDistortionModel, PedalPanel::metalDistortionLook>;
