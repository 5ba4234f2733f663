#pragma once

#include "modules/KindMakers.h"

// The boosters as the factories make them, compiled once in BoosterKinds.cpp.
QORBIT_KIND_MAKERS (ModuleFxHoltmereTrebleBooster)
