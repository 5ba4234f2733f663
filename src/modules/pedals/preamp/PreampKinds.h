#pragma once

#include "modules/KindMakers.h"

// The preamp pedals as the factories make them, compiled once in
// PreampKinds.cpp.
QORBIT_KIND_MAKERS (ModuleFxBassGnarvelPreamp)
QORBIT_KIND_MAKERS (ModuleFxRovaneHBPreamp)
QORBIT_KIND_MAKERS (ModuleFxBassThudrinPreamp)
QORBIT_KIND_MAKERS (ModuleFxRovaneTDPreamp)
QORBIT_KIND_MAKERS (ModuleFxRovaneXTPreamp)
