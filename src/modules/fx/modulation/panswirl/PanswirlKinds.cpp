#include "modules/fx/modulation/panswirl/PanswirlKinds.h"

#include "modules/KindMakersImpl.h"
#include "modules/fx/modulation/panswirl/ModuleFxPanswirlOpticalVibeViewController.h"

QORBIT_KIND_MAKERS_DEFINED (ModuleFxPanswirlOpticalVibe)
