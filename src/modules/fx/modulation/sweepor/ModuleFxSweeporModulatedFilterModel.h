#pragma once

#include "modules/frame/FrameModel.h"
#include "modules/fx/modulation/sweepor/Sweepor.h"

// The Sweepor Modulated Filter.
using ModuleFxSweeporModulatedFilterModel
    = FrameKind<TolvexSweepor, SweeporParameters::stateEntries, "Sweepor Modulated Filter",
                "Modulated LFO Filter with Distortion.", "Other Modulation", "1.0.1">;
