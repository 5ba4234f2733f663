#include "modules/pedals/overdrive/OverdriveKinds.h"

#include "modules/KindMakersImpl.h"
#include "modules/pedals/overdrive/ModuleFxProOverdriveViewController.h"

QORBIT_KIND_MAKERS_DEFINED (ModuleFxProOverdrive)
