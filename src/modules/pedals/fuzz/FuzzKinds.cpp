#include "modules/pedals/fuzz/FuzzKinds.h"

#include "modules/KindMakersImpl.h"
#include "modules/pedals/fuzz/ModuleFxBigFuzzViewController.h"
#include "modules/pedals/fuzz/ModuleFxBlimpoFuzzViewController.h"
#include "modules/pedals/fuzz/ModuleFxLunaCrumbFuzzViewController.h"
#include "modules/pedals/fuzz/ModuleFxTransFuzzViewController.h"
#include "modules/pedals/fuzz/ModuleFxSustainerFuzzViewController.h"
#include "modules/pedals/fuzz/ModuleFxVintageFuzzViewController.h"

QORBIT_KIND_MAKERS_DEFINED (ModuleFxBigFuzz)
QORBIT_KIND_MAKERS_DEFINED (ModuleFxTransFuzz)
QORBIT_KIND_MAKERS_DEFINED (ModuleFxBlimpoFuzz)
QORBIT_KIND_MAKERS_DEFINED (ModuleFxLunaCrumbFuzz)
QORBIT_KIND_MAKERS_DEFINED (ModuleFxVintageFuzz)
QORBIT_KIND_MAKERS_DEFINED (ModuleFxSustainerFuzz)
