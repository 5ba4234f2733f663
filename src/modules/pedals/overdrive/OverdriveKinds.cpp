#include "modules/pedals/overdrive/OverdriveKinds.h"

#include "modules/KindMakersImpl.h"
#include "modules/pedals/overdrive/ModuleFxBluesDelvaneOverdriveViewController.h"
#include "modules/pedals/overdrive/ModuleFxBluesOverdriveViewController.h"
#include "modules/pedals/overdrive/ModuleFxModernOverdriveViewController.h"
#include "modules/pedals/overdrive/ModuleFxProOverdriveViewController.h"

QORBIT_KIND_MAKERS_DEFINED (ModuleFxProOverdrive)
QORBIT_KIND_MAKERS_DEFINED (ModuleFxModernOverdrive)
QORBIT_KIND_MAKERS_DEFINED (ModuleFxBluesOverdrive)
QORBIT_KIND_MAKERS_DEFINED (ModuleFxBluesDelvaneOverdrive)
