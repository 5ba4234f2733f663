#include "modules/amps/volmund/VolmundKinds.h"

#include "modules/KindMakersImpl.h"
#include "modules/amps/volmund/ModuleAmpVolmundViewControllers.h"

QORBIT_KIND_MAKERS_DEFINED (ModuleAmpVolmundA)
QORBIT_KIND_MAKERS_DEFINED (ModuleAmpVolmundB)
QORBIT_KIND_MAKERS_DEFINED (ModuleAmpVolmundC)
