#include "modules/amps/saffrane/SaffraneKinds.h"

#include "modules/KindMakersImpl.h"
#include "modules/amps/saffrane/ModuleAmpSaffraneViewControllers.h"

QORBIT_KIND_MAKERS_DEFINED (ModuleAmpSaffraneA)
QORBIT_KIND_MAKERS_DEFINED (ModuleAmpSaffraneB)
QORBIT_KIND_MAKERS_DEFINED (ModuleAmpSaffraneC)
