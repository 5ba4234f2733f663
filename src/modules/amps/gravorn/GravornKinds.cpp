#include "modules/amps/gravorn/GravornKinds.h"

#include "modules/KindMakersImpl.h"
#include "modules/amps/gravorn/ModuleAmpGravornViewControllers.h"

QORBIT_KIND_MAKERS_DEFINED (ModuleAmpGravornA)
QORBIT_KIND_MAKERS_DEFINED (ModuleAmpGravornB)
QORBIT_KIND_MAKERS_DEFINED (ModuleAmpGravornC)
