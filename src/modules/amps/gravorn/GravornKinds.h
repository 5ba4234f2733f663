#pragma once

#include "modules/KindMakers.h"

// The Gravorn amplifiers as the factories make them, compiled once in
// GravornKinds.cpp.
QORBIT_KIND_MAKERS (ModuleAmpGravornA)
QORBIT_KIND_MAKERS (ModuleAmpGravornB)
QORBIT_KIND_MAKERS (ModuleAmpGravornC)
