#pragma once

#include "modules/KindMakers.h"

// The tremolos as the factories make them, compiled once in
// TremoloKinds.cpp.
QORBIT_KIND_MAKERS (ModuleFxSineTremolo)
QORBIT_KIND_MAKERS (ModuleFxSquareTremolo)
QORBIT_KIND_MAKERS (ModuleFxTriangleTremolo)
