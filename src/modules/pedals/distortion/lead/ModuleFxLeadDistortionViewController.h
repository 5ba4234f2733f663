#pragma once

#include "modules/pedals/distortion/lead/ModuleFxLeadDistortionModel.h"
#include "modules/pedals/frame/PedalPanel.h"

using ModuleFxLeadDistortionViewController = KindPanel<PedalPanel, ModuleFxLeadDistortionModel, PedalPanel::leadDistortionLook>;
