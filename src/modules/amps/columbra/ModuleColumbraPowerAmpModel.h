#pragma once

#include "modules/frame/FrameModel.h"
#include "modules/amps/columbra/ColumbraCore.h"

namespace ColumbraParameters
{
// Every parameter in index order.
const std::vector<FrameModelState::Entry>& stateEntries();
} // namespace ColumbraParameters

using ModuleColumbraPowerAmpModel
    = FrameKind<ColumbraPA, ColumbraParameters::stateEntries, "Columbra Power Amp", "Simple power amp.">;
