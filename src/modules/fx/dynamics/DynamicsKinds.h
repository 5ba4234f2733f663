#pragma once

#include "modules/KindMakers.h"

// The compressors as the factories make them, compiled once in
// DynamicsKinds.cpp.
QORBIT_KIND_MAKERS (ModuleFxFetCompressor)
