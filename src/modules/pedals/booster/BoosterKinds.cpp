#include "modules/pedals/booster/BoosterKinds.h"

#include "modules/KindMakersImpl.h"
#include "modules/pedals/booster/htreble/ModuleFxHoltmereTrebleBoosterViewController.h"

QORBIT_KIND_MAKERS_DEFINED (ModuleFxHoltmereTrebleBooster)
