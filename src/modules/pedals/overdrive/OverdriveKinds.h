#pragma once

#include "modules/KindMakers.h"

// The overdrive pedals as the factories make them, compiled once in
// OverdriveKinds.cpp.
QORBIT_KIND_MAKERS (ModuleFxProOverdrive)
QORBIT_KIND_MAKERS (ModuleFxModernOverdrive)
QORBIT_KIND_MAKERS (ModuleFxBluesOverdrive)
QORBIT_KIND_MAKERS (ModuleFxBluesYowlenOverdrive)
QORBIT_KIND_MAKERS (ModuleFxMadOverdrive)
QORBIT_KIND_MAKERS (ModuleFxBoutiqueOverdrive)
QORBIT_KIND_MAKERS (ModuleFxBluesDelvaneOverdrive)
