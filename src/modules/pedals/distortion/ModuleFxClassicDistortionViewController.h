#pragma once

#include "modules/pedals/distortion/ModuleFxClassicDistortionModel.h"
#include "modules/pedals/frame/PedalPanel.h"

using ModuleFxClassicDistortionViewController = KindPanel<PedalPanel, ModuleFxClassicDistortionModel, PedalPanel::classicDistortionLook>;
