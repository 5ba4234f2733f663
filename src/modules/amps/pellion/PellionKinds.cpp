#include "modules/amps/pellion/PellionKinds.h"

#include "modules/KindMakersImpl.h"
#include "modules/amps/pellion/ModuleAmpPellionViewControllers.h"

QORBIT_KIND_MAKERS_DEFINED (ModuleAmpPellionA)
QORBIT_KIND_MAKERS_DEFINED (ModuleAmpPellionB)
QORBIT_KIND_MAKERS_DEFINED (ModuleAmpPellionC)
