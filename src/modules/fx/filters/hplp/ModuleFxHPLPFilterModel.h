#pragma once

#include "modules/frame/FrameModel.h"
#include "modules/fx/filters/hplp/HPLPFilterCore.h"

using ModuleFxHPLPFilterModel
    = FrameKind<HPLPFilter, HPLPFilterParameters::stateEntries, "HPLP Filter", "Highpass and lowpass Filter settings.", "Filter">;
