#include "modules/fx/modulation/sweepor/SweeporKinds.h"

#include "modules/KindMakersImpl.h"
#include "modules/fx/modulation/sweepor/ModuleFxSweeporModulatedFilterViewController.h"

QORBIT_KIND_MAKERS_DEFINED (ModuleFxSweeporModulatedFilter)
