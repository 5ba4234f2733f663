#pragma once

#include "modules/pedals/distortion/classic/ModuleFxClassicDistortionModel.h"
#include "modules/pedals/frame/PedalPanel.h"

using ModuleFxClassicDistortionViewController = KindPanel<PedalPanel, ModuleFxClassicDistortionModel, PedalPanel::classicDistortionLook>;
