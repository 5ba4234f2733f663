#pragma once

#include "modules/KindMakers.h"

// The Lite amplifier as the factories make them, compiled once in
// LiteKinds.cpp.
QORBIT_KIND_MAKERS (ModuleAmpLite)
