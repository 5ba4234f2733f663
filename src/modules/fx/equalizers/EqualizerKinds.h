#pragma once

#include "modules/KindMakers.h"

// The graphic equalizers as the factories make them, compiled once in
// EqualizerKinds.cpp.
QORBIT_KIND_MAKERS (ModuleFxGuitarGraphicEqualizer)
QORBIT_KIND_MAKERS (ModuleFxBassGraphicEqualizer)
QORBIT_KIND_MAKERS (ModuleFxWideGraphicEqualizer)
QORBIT_KIND_MAKERS (ModuleFxDecaplexGraphicEqualizer)
