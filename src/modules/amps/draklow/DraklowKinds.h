#pragma once

#include "modules/KindMakers.h"

// The Draklow bass amplifiers as the factories make them, compiled once in
// DraklowKinds.cpp.
QORBIT_KIND_MAKERS (ModuleAmpDraklowValve)
QORBIT_KIND_MAKERS (ModuleAmpDraklowFet)
QORBIT_KIND_MAKERS (ModuleAmpDraklowDrive)
