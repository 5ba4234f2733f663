#include "modules/amps/holtmere/HoltmereKinds.h"

#include "modules/KindMakersImpl.h"
#include "modules/amps/holtmere/ModuleAmpHoltmereViewControllers.h"

QORBIT_KIND_MAKERS_DEFINED (ModuleAmpHoltmereA)
QORBIT_KIND_MAKERS_DEFINED (ModuleAmpHoltmereB)
QORBIT_KIND_MAKERS_DEFINED (ModuleAmpHoltmereC)
