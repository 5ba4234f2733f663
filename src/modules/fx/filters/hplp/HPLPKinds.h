#pragma once

#include "modules/KindMakers.h"

// The HPLP filter as the factories make it, compiled once in HPLPKinds.cpp.
QORBIT_KIND_MAKERS (ModuleFxHPLPFilter)
