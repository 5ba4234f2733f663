#pragma once

#include "modules/KindMakers.h"

// The Pellion amplifiers as the factories make them, compiled once in
// PellionKinds.cpp.
QORBIT_KIND_MAKERS (ModuleAmpPellionA)
QORBIT_KIND_MAKERS (ModuleAmpPellionB)
QORBIT_KIND_MAKERS (ModuleAmpPellionC)
