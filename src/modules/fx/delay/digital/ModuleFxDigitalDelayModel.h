#pragma once

#include "modules/frame/FrameModel.h"
#include "modules/fx/delay/digital/DigitalDelay.h"

using ModuleFxDigitalDelayModel = FrameKind<DigitalDelay, DelayParameters::stateEntries, "Digital Delay",
                                            "Clean and clear, with wide frequency range.", "Delay">;
