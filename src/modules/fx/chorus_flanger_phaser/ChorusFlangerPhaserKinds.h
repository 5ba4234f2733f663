#pragma once

#include "modules/KindMakers.h"

// The choruses, flangers and phasers as the factories make them, compiled once in
// ChorusFlangerPhaserKinds.cpp.
QORBIT_KIND_MAKERS (ModuleFxEnsembleChorus)
QORBIT_KIND_MAKERS (ModuleFxPhaseOnePhaser)
QORBIT_KIND_MAKERS (ModuleFxDualPhasePhaser)
QORBIT_KIND_MAKERS (ModuleFxMultiPhasePhaser)
QORBIT_KIND_MAKERS (ModuleFxJetFlanger)
QORBIT_KIND_MAKERS (ModuleFxDimensionChorus)
QORBIT_KIND_MAKERS (ModuleFxChorvaneChorus)
QORBIT_KIND_MAKERS (ModuleFxRoyalFlanger)
QORBIT_KIND_MAKERS (ModuleFxElectroFlanger)
