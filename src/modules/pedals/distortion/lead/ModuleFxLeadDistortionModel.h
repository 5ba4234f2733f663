#pragma once

#include "modules/frame/FrameModel.h"
#include "modules/pedals/distortion/lead/LeadDistortion.h"

using ModuleFxLeadDistortionModel = FrameKind<LeadDistortion2, PedalParameters::stateEntries, "Lead Distortion",
                                              "Ringing mids for screaming leads.", "Distortion", "1.0.0">;
