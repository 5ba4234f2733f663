#pragma once

#include "modules/pedals/distortion/magnarch/ModuleFxMagnarchDistortionModel.h"
#include "modules/pedals/frame/PedalPanel.h"

using ModuleFxMagnarchDistortionViewController = KindPanel<PedalPanel, ModuleFxMagnarchDistortionModel, PedalPanel::magnarchDistortionLook>;
