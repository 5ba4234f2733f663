#pragma once

#include "modules/KindMakers.h"

// The reverbs as the factories make them, compiled once in
// ReverbKinds.cpp.
QORBIT_KIND_MAKERS (ModuleFxHallReverb)
QORBIT_KIND_MAKERS (ModuleFxSaffraneSpringReverb)
