#pragma once

#include "modules/KindMakers.h"

// The delays as the factories make them, compiled once in
// DelayKinds.cpp.
QORBIT_KIND_MAKERS (ModuleFxAnalogDelay)
QORBIT_KIND_MAKERS (ModuleFxDigitalDelay)
QORBIT_KIND_MAKERS (ModuleFxLoFiDelay)
QORBIT_KIND_MAKERS (ModuleFxTapeDelay)
QORBIT_KIND_MAKERS (ModuleFxReverseDelay)
QORBIT_KIND_MAKERS (ModuleFxRepetraAnalogDelay)
