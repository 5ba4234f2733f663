#include "modules/amps/draklow/DraklowKinds.h"

#include "modules/KindMakersImpl.h"
#include "modules/amps/draklow/ModuleAmpDraklowViewControllers.h"

QORBIT_KIND_MAKERS_DEFINED (ModuleAmpDraklowValve)
QORBIT_KIND_MAKERS_DEFINED (ModuleAmpDraklowFet)
QORBIT_KIND_MAKERS_DEFINED (ModuleAmpDraklowDrive)
