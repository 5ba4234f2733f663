#pragma once

#include "modules/KindMakers.h"

// The utilities as the factories make them, compiled once in
// UtilityKinds.cpp.
QORBIT_KIND_MAKERS (ModuleFxKillSwitch)
QORBIT_KIND_MAKERS (ModuleFxBlankPanel)
QORBIT_KIND_MAKERS (ModuleFxVolume)
QORBIT_KIND_MAKERS (ModuleFxStereoPanner)
QORBIT_KIND_MAKERS (ModuleFxZennet)
