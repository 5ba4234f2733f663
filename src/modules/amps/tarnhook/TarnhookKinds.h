#pragma once

#include "modules/KindMakers.h"

// The Tarnhook amplifiers as the factories make them, compiled once in
// TarnhookKinds.cpp.
QORBIT_KIND_MAKERS (ModuleAmpTarnhookA)
QORBIT_KIND_MAKERS (ModuleAmpTarnhookB)
QORBIT_KIND_MAKERS (ModuleAmpTarnhookC)
