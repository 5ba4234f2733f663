#pragma once

#include "modules/pedals/distortion/pro/ModuleFxProDistortionModel.h"
#include "modules/pedals/frame/PedalPanel.h"

using ModuleFxProDistortionViewController = KindPanel<PedalPanel, ModuleFxProDistortionModel, PedalPanel::proDistortionLook>;
