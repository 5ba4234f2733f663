#pragma once

#include "modules/frame/FrameModel.h"
#include "modules/fx/filters/mu/MuFilterCore.h"

using ModuleFxMuFilterModel = FrameKind<MuFilter, MuFilterParameters::stateEntries, "Mu Filter",
                                        "Envelope variable filter with three modes: low pass, high pass, and band pass.",
                                        "Filter">;
