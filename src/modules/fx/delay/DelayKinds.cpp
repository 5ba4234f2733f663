#include "modules/fx/delay/DelayKinds.h"

#include "modules/KindMakersImpl.h"
#include "modules/fx/delay/ModuleFxAnalogDelayViewController.h"

QORBIT_KIND_MAKERS_DEFINED (ModuleFxAnalogDelay)
