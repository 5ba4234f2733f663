#include "modules/fx/modulation/whirlane/WhirlaneKinds.h"

#include "modules/KindMakersImpl.h"
#include "modules/fx/modulation/whirlane/ModuleFxWhirlaneRotaryViewController.h"

QORBIT_KIND_MAKERS_DEFINED (ModuleFxWhirlaneRotary)
