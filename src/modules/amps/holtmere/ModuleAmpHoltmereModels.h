#pragma once

#include "modules/frame/FrameModel.h"
#include "modules/amps/holtmere/HoltmereCores.h"

namespace HoltmereParameters
{
// Every parameter in index order.
const std::vector<FrameModelState::Entry>& stateEntries();
} // namespace HoltmereParameters

// The three Holtmere module kinds.
using ModuleAmpHoltmereAModel = FrameKind<HoltmereACore, HoltmereParameters::stateEntries, "Holtmere Amp A",
                                          "Breaks up and overdrives early. Raw and raucous.">;
using ModuleAmpHoltmereBModel = FrameKind<HoltmereBCore, HoltmereParameters::stateEntries, "Holtmere Amp B",
                                          "Fat and slightly compressed. Sounds thick with overdrive or distortion.">;
using ModuleAmpHoltmereCModel
    = FrameKind<HoltmereCCore, HoltmereParameters::stateEntries, "Holtmere Amp C",
                "Cleaner sound with huge headroom, instantly recognizable for that loud jangly tone.">;
