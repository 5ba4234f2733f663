#pragma once

#include "modules/KindMakers.h"

// The Sweepor Modulated Filter as the factories make it, compiled once in
// SweeporKinds.cpp.
QORBIT_KIND_MAKERS (ModuleFxSweeporModulatedFilter)
