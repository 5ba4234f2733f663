#pragma once

#include "modules/KindMakers.h"

// The Volmund amplifiers as the factories make them, compiled once in
// VolmundKinds.cpp.
QORBIT_KIND_MAKERS (ModuleAmpVolmundA)
QORBIT_KIND_MAKERS (ModuleAmpVolmundB)
QORBIT_KIND_MAKERS (ModuleAmpVolmundC)
