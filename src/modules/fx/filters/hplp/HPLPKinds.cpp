#include "modules/fx/filters/hplp/HPLPKinds.h"

#include "modules/KindMakersImpl.h"
#include "modules/fx/filters/hplp/ModuleFxHPLPFilterViewController.h"

QORBIT_KIND_MAKERS_DEFINED (ModuleFxHPLPFilter)
