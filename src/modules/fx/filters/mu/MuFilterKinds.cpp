#include "modules/fx/filters/mu/MuFilterKinds.h"

#include "modules/KindMakersImpl.h"
#include "modules/fx/filters/mu/ModuleFxMuFilterViewController.h"

QORBIT_KIND_MAKERS_DEFINED (ModuleFxMuFilter)
