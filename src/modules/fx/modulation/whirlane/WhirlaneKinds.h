#pragma once

#include "modules/KindMakers.h"

// The Whirlane Rotary as the factories make it, compiled once in
// WhirlaneKinds.cpp.
QORBIT_KIND_MAKERS (ModuleFxWhirlaneRotary)
