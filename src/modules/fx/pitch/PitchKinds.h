#pragma once

#include "modules/KindMakers.h"

// The pitch effects as the factories make them, compiled once in
// PitchKinds.cpp.
QORBIT_KIND_MAKERS (ModuleFxTunavoxSmartHarmony)
QORBIT_KIND_MAKERS (ModuleFxPitchulaPitchShifter)
QORBIT_KIND_MAKERS (ModuleFxChordivaHarmonizer)
