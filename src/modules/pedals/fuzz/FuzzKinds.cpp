#include "modules/pedals/fuzz/FuzzKinds.h"

#include "modules/KindMakersImpl.h"
#include "modules/pedals/fuzz/ModuleFxBigFuzzViewController.h"
#include "modules/pedals/fuzz/ModuleFxBlimpoFuzzViewController.h"
#include "modules/pedals/fuzz/ModuleFxLunaCrumbFuzzViewController.h"
#include "modules/pedals/fuzz/ModuleFxTransFuzzViewController.h"

QORBIT_KIND_MAKERS_DEFINED (ModuleFxBigFuzz)
QORBIT_KIND_MAKERS_DEFINED (ModuleFxTransFuzz)
QORBIT_KIND_MAKERS_DEFINED (ModuleFxBlimpoFuzz)
QORBIT_KIND_MAKERS_DEFINED (ModuleFxLunaCrumbFuzz)
