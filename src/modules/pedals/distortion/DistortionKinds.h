#pragma once

#include "modules/KindMakers.h"

// The distortion pedals as the factories make them, compiled once in
// DistortionKinds.cpp.
QORBIT_KIND_MAKERS (ModuleFxClassicDistortion)
QORBIT_KIND_MAKERS (ModuleFxBassClobrixDistortion)
QORBIT_KIND_MAKERS (ModuleFxMetalDistortion)
QORBIT_KIND_MAKERS (ModuleFxProDistortion)
QORBIT_KIND_MAKERS (ModuleFxHeavyDistortion)
QORBIT_KIND_MAKERS (ModuleFxLeadDistortion)
QORBIT_KIND_MAKERS (ModuleFxMagnarchDistortion)
