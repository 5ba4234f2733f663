#pragma once

#include "modules/KindMakers.h"

// The Holtmere amplifiers as the factories make them, compiled once in
// HoltmereKinds.cpp.
QORBIT_KIND_MAKERS (ModuleAmpHoltmereA)
QORBIT_KIND_MAKERS (ModuleAmpHoltmereB)
QORBIT_KIND_MAKERS (ModuleAmpHoltmereC)
