#pragma once

#include "modules/KindMakers.h"

// The Panswirl Optical Vibe as the factories make it, compiled once in
// PanswirlKinds.cpp.
QORBIT_KIND_MAKERS (ModuleFxPanswirlOpticalVibe)
