#include "modules/fx/modulation/wobblesk/WobbleskKinds.h"

#include "modules/KindMakersImpl.h"
#include "modules/fx/modulation/wobblesk/ModuleFxWobbleskVibratoViewController.h"

QORBIT_KIND_MAKERS_DEFINED (ModuleFxWobbleskVibrato)
