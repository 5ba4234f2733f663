/*
 * Binds the Lite core, its state entries and its texts into one module kind.
 */
#pragma once

#include "modules/amps/lite/LiteAmps.h"
#include "modules/frame/FrameModel.h"

namespace LiteParameters
{
// Every parameter in the table's order.
const std::vector<FrameModelState::Entry>& stateEntries();
} // namespace LiteParameters

using ModuleAmpLiteModel
    = FrameKind<Lite, LiteParameters::stateEntries, "Lite Amp", "Tolvex's first generation amp.", "Amp", "1.0.0">;
