#include "modules/amps/columbra/ColumbraKinds.h"

#include "modules/KindMakersImpl.h"
#include "modules/amps/columbra/ModuleColumbraPowerAmpViewController.h"

QORBIT_KIND_MAKERS_DEFINED (ModuleColumbraPowerAmp)
