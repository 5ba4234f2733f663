#include "modules/fx/pitch/PitchKinds.h"

#include "modules/KindMakersImpl.h"
#include "modules/fx/pitch/tunavox/ModuleFxTunavoxSmartHarmonyViewController.h"

QORBIT_KIND_MAKERS_DEFINED (ModuleFxTunavoxSmartHarmony)
