#include "modules/pedals/preamp/PreampKinds.h"

#include "modules/KindMakersImpl.h"
#include "modules/pedals/preamp/ModuleFxBassGnarvelPreampViewController.h"

QORBIT_KIND_MAKERS_DEFINED (ModuleFxBassGnarvelPreamp)
