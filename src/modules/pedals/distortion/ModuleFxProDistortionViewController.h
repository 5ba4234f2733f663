#pragma once

#include "modules/pedals/distortion/ModuleFxProDistortionModel.h"
#include "modules/pedals/frame/PedalPanel.h"

using ModuleFxProDistortionViewController = KindPanel<PedalPanel, ModuleFxProDistortionModel, PedalPanel::proDistortionLook>;
