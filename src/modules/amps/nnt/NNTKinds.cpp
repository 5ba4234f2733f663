#include "modules/amps/nnt/NNTKinds.h"

#include "modules/KindMakersImpl.h"
#include "modules/amps/nnt/ModuleAmpNNTViewControllers.h"

QORBIT_KIND_MAKERS_DEFINED (ModuleAmpNNTA)
QORBIT_KIND_MAKERS_DEFINED (ModuleAmpNNTB)
QORBIT_KIND_MAKERS_DEFINED (ModuleAmpNNTC)
