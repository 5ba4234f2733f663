#include "modules/fx/reverb/ReverbKinds.h"

#include "modules/KindMakersImpl.h"
#include "modules/fx/reverb/hall/ModuleFxHallReverbViewController.h"
#include "modules/fx/reverb/sspring/ModuleFxSaffraneSpringReverbViewController.h"

QORBIT_KIND_MAKERS_DEFINED (ModuleFxHallReverb)
QORBIT_KIND_MAKERS_DEFINED (ModuleFxSaffraneSpringReverb)
