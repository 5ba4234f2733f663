#pragma once

#include "modules/KindMakers.h"

// The Saffrane amplifiers as the factories make them, compiled once in
// SaffraneKinds.cpp.
QORBIT_KIND_MAKERS (ModuleAmpSaffraneA)
QORBIT_KIND_MAKERS (ModuleAmpSaffraneB)
QORBIT_KIND_MAKERS (ModuleAmpSaffraneC)
