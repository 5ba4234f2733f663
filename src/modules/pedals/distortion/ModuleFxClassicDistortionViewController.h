#pragma once

#include "modules/pedals/distortion/ModuleFxClassicDistortionModel.h"
#include "modules/pedals/frame/PedalPanel.h"

using ModuleFxClassicDistortionViewController = AmpKindPanel<PedalPanel, ModuleFxClassicDistortionModel, 400>;
