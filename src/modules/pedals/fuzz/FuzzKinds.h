#pragma once

#include "modules/KindMakers.h"

// The fuzz pedals as the factories make them, compiled once in
// FuzzKinds.cpp.
QORBIT_KIND_MAKERS (ModuleFxBigFuzz)
QORBIT_KIND_MAKERS (ModuleFxTransFuzz)
QORBIT_KIND_MAKERS (ModuleFxBlimpoFuzz)
QORBIT_KIND_MAKERS (ModuleFxLunaCrumbFuzz)
QORBIT_KIND_MAKERS (ModuleFxVintageFuzz)
QORBIT_KIND_MAKERS (ModuleFxSustainerFuzz)
