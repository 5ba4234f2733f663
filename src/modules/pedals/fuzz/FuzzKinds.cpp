#include "modules/pedals/fuzz/FuzzKinds.h"

#include "modules/KindMakersImpl.h"
#include "modules/pedals/fuzz/ModuleFxBigFuzzViewController.h"

QORBIT_KIND_MAKERS_DEFINED (ModuleFxBigFuzz)
