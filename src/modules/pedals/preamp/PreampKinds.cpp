#include "modules/pedals/preamp/PreampKinds.h"

#include "modules/KindMakersImpl.h"
#include "modules/pedals/preamp/ModuleFxBassGnarvelPreampViewController.h"
#include "modules/pedals/preamp/ModuleFxBassThudrinPreampViewController.h"
#include "modules/pedals/preamp/ModuleFxRovaneHBPreampViewController.h"
#include "modules/pedals/preamp/ModuleFxRovaneTDPreampViewController.h"
#include "modules/pedals/preamp/ModuleFxRovaneXTPreampViewController.h"

QORBIT_KIND_MAKERS_DEFINED (ModuleFxBassGnarvelPreamp)
QORBIT_KIND_MAKERS_DEFINED (ModuleFxRovaneHBPreamp)
QORBIT_KIND_MAKERS_DEFINED (ModuleFxBassThudrinPreamp)
QORBIT_KIND_MAKERS_DEFINED (ModuleFxRovaneTDPreamp)
QORBIT_KIND_MAKERS_DEFINED (ModuleFxRovaneXTPreamp)
