#include "modules/fx/utility/UtilityKinds.h"

#include "modules/KindMakersImpl.h"
#include "modules/fx/utility/ModuleFxUtilityViewControllers.h"
#include "modules/fx/utility/zennet/ModuleFxZennetViewController.h"

QORBIT_KIND_MAKERS_DEFINED (ModuleFxKillSwitch)
QORBIT_KIND_MAKERS_DEFINED (ModuleFxBlankPanel)
QORBIT_KIND_MAKERS_DEFINED (ModuleFxVolume)
QORBIT_KIND_MAKERS_DEFINED (ModuleFxStereoPanner)
QORBIT_KIND_MAKERS_DEFINED (ModuleFxZennet)
