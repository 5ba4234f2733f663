#pragma once

#include "modules/KindMakers.h"

// The Tessary amplifiers as the factories make them, compiled once in
// TessaryKinds.cpp.
QORBIT_KIND_MAKERS (ModuleAmpTessaryA)
QORBIT_KIND_MAKERS (ModuleAmpTessaryB)
QORBIT_KIND_MAKERS (ModuleAmpTessaryC)
