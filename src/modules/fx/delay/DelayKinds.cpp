#include "modules/fx/delay/DelayKinds.h"

#include "modules/KindMakersImpl.h"
#include "modules/fx/delay/ModuleFxAnalogDelayViewController.h"
#include "modules/fx/delay/ModuleFxDigitalDelayViewController.h"
#include "modules/fx/delay/ModuleFxLoFiDelayViewController.h"
#include "modules/fx/delay/ModuleFxTapeDelayViewController.h"
#include "modules/fx/delay/ModuleFxReverseDelayViewController.h"
#include "modules/fx/delay/repetra/ModuleFxRepetraAnalogDelayViewController.h"

QORBIT_KIND_MAKERS_DEFINED (ModuleFxAnalogDelay)
QORBIT_KIND_MAKERS_DEFINED (ModuleFxDigitalDelay)
QORBIT_KIND_MAKERS_DEFINED (ModuleFxLoFiDelay)
QORBIT_KIND_MAKERS_DEFINED (ModuleFxTapeDelay)
QORBIT_KIND_MAKERS_DEFINED (ModuleFxReverseDelay)
QORBIT_KIND_MAKERS_DEFINED (ModuleFxRepetraAnalogDelay)
