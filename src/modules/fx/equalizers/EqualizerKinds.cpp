#include "modules/fx/equalizers/EqualizerKinds.h"

#include "modules/KindMakersImpl.h"
#include "modules/fx/equalizers/EqualizerPanels.h"

QORBIT_KIND_MAKERS_DEFINED (ModuleFxGuitarGraphicEqualizer)
QORBIT_KIND_MAKERS_DEFINED (ModuleFxBassGraphicEqualizer)
QORBIT_KIND_MAKERS_DEFINED (ModuleFxWideGraphicEqualizer)
QORBIT_KIND_MAKERS_DEFINED (ModuleFxDecaplexGraphicEqualizer)
