#pragma once

#include "modules/KindMakers.h"

// The Mu Filter as the factories make it, compiled once in MuFilterKinds.cpp.
QORBIT_KIND_MAKERS (ModuleFxMuFilter)
