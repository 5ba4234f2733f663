#include "modules/fx/modulation/belltwist/BelltwistKinds.h"

#include "modules/KindMakersImpl.h"
#include "modules/fx/modulation/belltwist/ModuleFxBelltwistRingModulatorViewController.h"

QORBIT_KIND_MAKERS_DEFINED (ModuleFxBelltwistRingModulator)
