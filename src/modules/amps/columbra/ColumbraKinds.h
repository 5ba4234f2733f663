#pragma once

#include "modules/KindMakers.h"

// The Columbra power amp as the factories make them, compiled once in
// ColumbraKinds.cpp.
QORBIT_KIND_MAKERS (ModuleColumbraPowerAmp)
