#include "modules/pedals/overdrive/OverdriveKinds.h"

#include "modules/KindMakersImpl.h"
#include "modules/pedals/overdrive/ModuleFxBluesDelvaneOverdriveViewController.h"
#include "modules/pedals/overdrive/ModuleFxBluesOverdriveViewController.h"
#include "modules/pedals/overdrive/ModuleFxBoutiqueOverdriveViewController.h"
#include "modules/pedals/overdrive/ModuleFxMadOverdriveViewController.h"
#include "modules/pedals/overdrive/ModuleFxModernOverdriveViewController.h"
#include "modules/pedals/overdrive/ModuleFxProOverdriveViewController.h"
#include "modules/pedals/overdrive/blues_yowlen/ModuleFxBluesYowlenOverdriveViewController.h"

QORBIT_KIND_MAKERS_DEFINED (ModuleFxProOverdrive)
QORBIT_KIND_MAKERS_DEFINED (ModuleFxModernOverdrive)
QORBIT_KIND_MAKERS_DEFINED (ModuleFxBluesOverdrive)
QORBIT_KIND_MAKERS_DEFINED (ModuleFxBluesYowlenOverdrive)
QORBIT_KIND_MAKERS_DEFINED (ModuleFxMadOverdrive)
QORBIT_KIND_MAKERS_DEFINED (ModuleFxBoutiqueOverdrive)
QORBIT_KIND_MAKERS_DEFINED (ModuleFxBluesDelvaneOverdrive)
