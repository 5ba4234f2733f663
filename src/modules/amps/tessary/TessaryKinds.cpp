#include "modules/amps/tessary/TessaryKinds.h"

#include "modules/KindMakersImpl.h"
#include "modules/amps/tessary/ModuleAmpTessaryViewControllers.h"

QORBIT_KIND_MAKERS_DEFINED (ModuleAmpTessaryA)
QORBIT_KIND_MAKERS_DEFINED (ModuleAmpTessaryB)
QORBIT_KIND_MAKERS_DEFINED (ModuleAmpTessaryC)
