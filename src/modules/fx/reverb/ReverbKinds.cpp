#include "modules/fx/reverb/ReverbKinds.h"

#include "modules/KindMakersImpl.h"
#include "modules/fx/reverb/hall/ModuleFxHallReverbViewController.h"

QORBIT_KIND_MAKERS_DEFINED (ModuleFxHallReverb)
