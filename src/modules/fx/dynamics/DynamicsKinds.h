#pragma once

#include "modules/KindMakers.h"

// The compressors and the noise gate as the factories make them, compiled
// once in DynamicsKinds.cpp.
QORBIT_KIND_MAKERS (ModuleFxFetCompressor)
QORBIT_KIND_MAKERS (ModuleFxSilencerGate)
QORBIT_KIND_MAKERS (ModuleFxOptoCompressor)
QORBIT_KIND_MAKERS (ModuleFxVCACompressor)
