#include "modules/amps/lite/LiteKinds.h"

#include "modules/KindMakersImpl.h"
#include "modules/amps/lite/ModuleAmpLiteViewController.h"

QORBIT_KIND_MAKERS_DEFINED (ModuleAmpLite)
