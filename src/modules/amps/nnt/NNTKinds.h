#pragma once

#include "modules/KindMakers.h"

// The NNT amplifiers as the factories make them, compiled once in
// NNTKinds.cpp.
QORBIT_KIND_MAKERS (ModuleAmpNNTA)
QORBIT_KIND_MAKERS (ModuleAmpNNTB)
QORBIT_KIND_MAKERS (ModuleAmpNNTC)
