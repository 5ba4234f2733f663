/*
 * Joins each wah voicing to the effect frame, then wraps it as a module kind with its own texts
 * and the state entries all three share.
 */
#pragma once

#include "modules/frame/FrameModel.h"
#include "modules/fx/filters/wah/WahCore.h"

// The wah pedals, one line each.
using CBWah = FxFrame<WahCore<CBWahVoicing>>;
using AXWah = FxFrame<WahCore<AXWahVoicing>>;
using VGWah = FxFrame<WahCore<VGWahVoicing>>;

using ModuleFxCBWahFilterModel
    = FrameKind<CBWah, WahParameters::stateEntries, "CB Wah", "The versatile classic wah voicing.", "Filter">;
using ModuleFxAXWahFilterModel
    = FrameKind<AXWah, WahParameters::stateEntries, "AX Wah", "Boutique wah sound with a smooth sweep.", "Filter">;
using ModuleFxVGWahFilterModel
    = FrameKind<VGWah, WahParameters::stateEntries, "VG Wah", "Vintage wah sound.", "Filter">;

// Including files don't instantiate these frames themselves; a voicing added here needs its
// matching line in ModuleFxWahModels.cpp.
extern template class FxFrame<WahCore<CBWahVoicing>>;
extern template class FxFrame<WahCore<AXWahVoicing>>;
extern template class FxFrame<WahCore<VGWahVoicing>>;
