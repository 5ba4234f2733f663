#include "modules/fx/dynamics/DynamicsKinds.h"

#include "modules/KindMakersImpl.h"
#include "modules/fx/dynamics/ModuleFxCompressorViewControllers.h"

QORBIT_KIND_MAKERS_DEFINED (ModuleFxFetCompressor)
