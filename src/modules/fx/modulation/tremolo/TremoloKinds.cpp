#include "modules/fx/modulation/tremolo/TremoloKinds.h"

#include "modules/KindMakersImpl.h"
#include "modules/fx/modulation/tremolo/ModuleFxTremoloViewControllers.h"

QORBIT_KIND_MAKERS_DEFINED (ModuleFxSineTremolo)
QORBIT_KIND_MAKERS_DEFINED (ModuleFxSquareTremolo)
QORBIT_KIND_MAKERS_DEFINED (ModuleFxTriangleTremolo)
