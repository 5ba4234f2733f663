#pragma once

#include "modules/KindMakers.h"

// The reverbs as the factories make them, compiled once in
// ReverbKinds.cpp.
QORBIT_KIND_MAKERS (ModuleFxHallReverb)
QORBIT_KIND_MAKERS (ModuleFxSpringReverb)
QORBIT_KIND_MAKERS (ModuleFxRoomReverb)
QORBIT_KIND_MAKERS (ModuleFxPlateReverb)
QORBIT_KIND_MAKERS (ModuleFxSaffraneSpringReverb)
QORBIT_KIND_MAKERS (ModuleFxShimmerReverb)
