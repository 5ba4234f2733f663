#pragma once

#include "modules/KindMakers.h"

// The Wobblesk Vibrato as the factories make it, compiled once in
// WobbleskKinds.cpp.
QORBIT_KIND_MAKERS (ModuleFxWobbleskVibrato)
