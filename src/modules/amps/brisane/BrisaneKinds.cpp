#include "modules/amps/brisane/BrisaneKinds.h"

#include "modules/KindMakersImpl.h"
#include "modules/amps/brisane/ModuleAmpBrisaneViewControllers.h"

QORBIT_KIND_MAKERS_DEFINED (ModuleAmpBrisaneI)
QORBIT_KIND_MAKERS_DEFINED (ModuleAmpBrisaneII)
QORBIT_KIND_MAKERS_DEFINED (ModuleAmpBrisaneIII)
