#include "modules/amps/tarnhook/TarnhookKinds.h"

#include "modules/KindMakersImpl.h"
#include "modules/amps/tarnhook/ModuleAmpTarnhookViewControllers.h"

QORBIT_KIND_MAKERS_DEFINED (ModuleAmpTarnhookA)
QORBIT_KIND_MAKERS_DEFINED (ModuleAmpTarnhookB)
QORBIT_KIND_MAKERS_DEFINED (ModuleAmpTarnhookC)
