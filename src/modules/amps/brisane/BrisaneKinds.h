#pragma once

#include "modules/KindMakers.h"

// The Brisane amplifiers as the factories make them, compiled once in
// BrisaneKinds.cpp.
QORBIT_KIND_MAKERS (ModuleAmpBrisaneI)
QORBIT_KIND_MAKERS (ModuleAmpBrisaneII)
QORBIT_KIND_MAKERS (ModuleAmpBrisaneIII)
