#pragma once

#include "modules/KindMakers.h"

// The wah pedals as the factories make them, compiled once in WahKinds.cpp.
QORBIT_KIND_MAKERS (ModuleFxCBWahFilter)
QORBIT_KIND_MAKERS (ModuleFxAXWahFilter)
QORBIT_KIND_MAKERS (ModuleFxVGWahFilter)
